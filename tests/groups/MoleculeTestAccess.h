#pragma once

#include "molecule/CMolecule.h"

// Reaches the private members of CMolecule for the selection and group tests.
class MoleculeTestAccess {
public:
    // Appends an atom at (x, y) whose user number is its atom number, as
    // reading leaves it; call useMapping after the last one.
    static void addAtom(CMolecule& molecule, double x, double y)
    {
        Atom atom;
        atom.m_x = x;
        atom.m_y = y;
        atom.m_userNumber = molecule.m_atoms.GetCount() + 1;
        molecule.m_atoms.Add(atom);
    }
    // Appends a bond between two atom numbers (1-based).
    static void addBond(CMolecule& molecule, int atom1, int atom2)
    {
        Bond bond;
        bond.m_atom1 = atom1;
        bond.m_atom2 = atom2;
        molecule.m_bonds.Add(bond);
    }
    // A mapping of `scale` logical units per molfile unit with the atom at
    // (min x, max y) drawn at origin: positions are exact multiples.
    static void useMapping(CMolecule& molecule, double scale, CPoint origin = CPoint())
    {
        molecule.CalcBounds();
        molecule.setBoundingRatio(CRect(origin.x, origin.y, origin.x, origin.y));
        molecule.m_scale = scale;
        molecule.m_offsetX = 0.0;
        molecule.m_offsetY = 0.0;
    }
    static void setBoundingRatio(CMolecule& molecule, const CRect& rect) { molecule.setBoundingRatio(rect); }
    static CPoint getAtomCoords(CMolecule& molecule, int atomIndex) { return molecule.getAtomCoords(atomIndex); }

    // Key and colour of the group at a position of a method's table.
    static int groupKey(CMolecule& molecule, long method, int position)
    {
        return molecule.m_groups[method].GetKeyAt(position);
    }
    static COLORREF groupColor(CMolecule& molecule, long method, int position)
    {
        return molecule.m_groups[method].GetValueAt(position).m_color;
    }
    static int groupCount(CMolecule& molecule, long method) { return molecule.m_groups[method].GetCount(); }
};
