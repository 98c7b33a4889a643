// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "app/MessageCollector.h"
#include "molecule/SdRecordReader.h"
#include "molecule/CMolecule.h"

// Reads one record into a molecule, the way every command of the tool does:
// of an SD file only its connection table, of a molfile its whole text; with a message of the tool's own
// where the library rejects a record silently. The molecule reads the
// connection table where it stands in the record, so the text is copied
// once, into the molecule.
class MoleculeReader {
public:
    // True when the molecule was read; messages then still says whether the
    // library reported anything along the way.
    bool Read(CMolecule& molecule, const SdRecord& record, MessageCollector& messages);
    // The record's name, cut to at most maxBytes (at a character boundary
    // of UTF-8).
    static std::string Name(const SdRecord& record, size_t maxBytes = std::string::npos);
};
