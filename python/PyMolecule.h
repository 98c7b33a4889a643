// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "molecule/SdRecordReader.h"

namespace kelvane {

// What a kelvane.Molecule holds: the library's molecule, where it came from,
// and its formulas and weight, computed once. The atoms never change after
// reading, so neither do those.
struct PyMolecule {
    CMolecule molecule;
    // The SD record's number, counted from 1; 0 for a molecule read from text.
    long record = 0;
    // Line 1 of the molfile text.
    std::string name;

    // Computes the formulas and the weight, unless that was done before.
    void ComputeChemistry();
    const std::string& Formula();
    const std::string& HillFormula();
    double Weight();

private:
    bool m_chemistryKnown = false;
    std::string m_formula;
    std::string m_hillFormula;
    double m_weight = 0.0;
};

// A molecule read from text, or why it could not be.
struct ReadResult {
    // Null when the text was refused.
    std::unique_ptr<PyMolecule> molecule;
    long record = 0;
    std::string name;
    // The library's messages, in order; a refused text has at least one.
    std::vector<std::string> errors;
};

// Reads molfile text into a new molecule, the library's messages recorded on
// the calling thread instead of shown. Refused when the library refuses the
// text or reports anything while reading it: a molecule it complained about
// would look plausible and be wrong.
ReadResult ReadMolfile(const CString& text);
// The same for stored text in compressed printable form (or plain).
ReadResult ReadCompressed(const CString& text);
// One record of an SD file: its connection table, numbered and named as the
// record; its formulas and weight computed on the calling thread.
ReadResult ReadRecord(const SdRecord& record);

}  // namespace kelvane
