// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

namespace kelvane {
class CMolecule;
}
using kelvane::CMolecule;

// What `kelvane renumber` prints when its sheet closes: every atom in atom
// order with its element symbol and its user number.
class NumberingReport {
public:
    // Plain text, one "atom N SYMBOL: USER" line per atom, or one JSON
    // object on one line: {"file", "record", "atoms": [{"atom", "symbol",
    // "user"}]}.
    static std::string Write(CMolecule& molecule, const std::string& file, long record, bool json);
};
