// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "containers/List.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

struct LineView;

// Reads the connection table of a V2000 molfile text into a molecule's atom
// and bond lists: the header, the counts line, one atom line and one bond
// line each, then the "M  RAD", "M  CHG" and "M  ISO" lines. A reader works
// on the lists it is given and keeps nothing of its own between calls.
class KELVANE_API MolfileReader {
public:
    MolfileReader(List<Atom>& atoms, List<Bond>& bonds) : m_atoms(atoms), m_bonds(bonds) {}

    // Reads text; false (with its message, where there is one) on a format
    // error. A text of fewer than 3 lines, or a V3000 one, leaves the lists
    // as they were; any other error leaves them empty.
    bool ParseLines(const CString& text);
    // The same on lines already split.
    bool ParseLines(Array<CString>& lines);
    // The format test: false, with its message, for a V3000 counts line
    // unless line 2 names "ISISHOST".
    static bool IsFileValid(Array<CString>& lines);
    // The atom count (columns 1-3) and bond count (columns 4-6) of a counts line.
    static int ParseNumAtoms(const CString& line);
    static int ParseNumBonds(const CString& line);

private:
    // ParseLines on lines that point into text held elsewhere.
    bool readLines(const kelvane::LineView* lines, int count);

    List<Atom>& m_atoms;
    List<Bond>& m_bonds;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MolfileReader;
#endif
