// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// One atom of the molecule, read from one line of the molfile's atom block.
// m_charge, m_valence, m_radical and m_valenceFromFile have no accessors;
// the molecule reads and writes them directly.
class KELVANE_API Atom {
public:
    Atom() = default;
    // Copies every member.
    Atom(const Atom&) = default;
    ~Atom() = default;
    // Copies the coordinates, symbol with its isotope, selection and
    // hydrogen count only; the user number, charge, valence and radical of
    // the target stay.
    Atom& operator=(const Atom& other);

    // The 2D position in molfile units.
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    // A copy of the element symbol as written, trailing blanks removed.
    CString GetId() const { return m_id; }
    // The mass number of a labelled atom ("M  ISO", the mass difference of
    // the atom line, 2 for "D" and 3 for "T"); 0 for natural abundance.
    int GetIsotope() const { return m_isotope; }
    // The implicit hydrogens, as CMolecule's hydrogen model counts them.
    short GetNumHydrogens() const { return m_numHydrogens; }
    void SetNumHydrogens(short count) { m_numHydrogens = count; }
    // The user number: the atom's own number (from 1) after reading, until
    // the user renumbers it.
    int GetUserNumber() const { return m_userNumber; }
    void SetUserNumber(int number) { m_userNumber = number; }
    // The selected flag; CMolecule::SetAtomSelection sets it and keeps the
    // molecule's count, which setting it here does not.
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

    // Fills the fields from one atom line by column; never fails.
    bool Parse(const CString& line);

    // The fields the molecule reads and writes: position (z only stored),
    // symbol, selection, user number, implicit hydrogens, formal charge,
    // valence and radical (0 none, 1 singlet, 2 doublet, 3 triplet).
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    CString m_id;
    bool m_selected = false;
    int m_userNumber = 0;
    short m_numHydrogens = 0;
    int m_charge = 0;
    int m_valence = 2;
    int m_radical = 0;
    // True when m_valence was written in the atom line (columns 49-51), so
    // it is the atom's total valence, already net of its charge and radical.
    bool m_valenceFromFile = false;
    // Part of what the atom is, so it travels with the symbol on assignment.
    int m_isotope = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::Atom;
#endif
