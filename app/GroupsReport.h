// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

namespace kelvane {
class CMolecule;
}
using kelvane::CMolecule;

// What `kelvane groups` prints when its dialog closes: every method of the
// molecule in id order with its groups in key order, each group's atoms by
// user number, then the molecule's stored (compressed) molfile string.
class GroupsReport {
public:
    // Plain text, or one JSON object on one line: {"file", "record",
    // "methods": [{"id", "name", "groups": [{"name", "atoms"}]}], "stored"}.
    // An atom index a group holds outside the atom list is left out.
    static std::string Write(CMolecule& molecule, const std::string& file, long record, bool json);
};
