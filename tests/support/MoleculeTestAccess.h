#pragma once

#include "molecule/CMolecule.h"

namespace kelvane {

// Reaches the private members of CMolecule for the tests: building atoms
// and bonds without a molfile, the mapping, the drawing state and the
// group tables.
class MoleculeTestAccess {
public:
    // Building. addAtom leaves the user number 0, as a bare Atom has it;
    // addNumberedAtom gives the atom its atom number, as reading does.
    // Call calcBounds or useMapping after the last atom.
    static void addAtom(CMolecule& molecule, double x, double y) { molecule.m_atoms.Add(atomAt(x, y, 0)); }
    static void addNumberedAtom(CMolecule& molecule, double x, double y)
    {
        molecule.m_atoms.Add(atomAt(x, y, molecule.m_atoms.GetCount() + 1));
    }
    // Appends a bond between two atom numbers (1-based).
    static void addBond(CMolecule& molecule, int atom1, int atom2)
    {
        Bond bond;
        bond.m_atom1 = atom1;
        bond.m_atom2 = atom2;
        molecule.m_bonds.Add(bond);
    }

    // Mapping.
    static void calcBounds(CMolecule& molecule) { molecule.CalcBounds(); }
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
    static void getRectForAtoms(CMolecule& molecule, CRect& rect, const Array<int>& atomIndices)
    {
        molecule.getRectForAtoms(rect, atomIndices);
    }
    static double scale(const CMolecule& molecule) { return molecule.m_scale; }
    static double offsetX(const CMolecule& molecule) { return molecule.m_offsetX; }
    static double offsetY(const CMolecule& molecule) { return molecule.m_offsetY; }
    static double width(const CMolecule& molecule) { return molecule.m_width; }
    static double height(const CMolecule& molecule) { return molecule.m_height; }
    static void setScale(CMolecule& molecule, double scale) { molecule.m_scale = scale; }
    static void setOffsets(CMolecule& molecule, double x, double y)
    {
        molecule.m_offsetX = x;
        molecule.m_offsetY = y;
    }

    // Drawing.
    static int bondSpacing(const CMolecule& molecule) { return molecule.m_bondSpacing; }
    static void setBondSpacing(CMolecule& molecule, int spacing) { molecule.m_bondSpacing = spacing; }
    static LOGFONTA logFont(const CMolecule& molecule) { return molecule.m_logFont; }
    static CRect drawRect(const CMolecule& molecule) { return molecule.m_drawRect; }
    static CString atomLabel(CMolecule& molecule, int atomIndex) { return molecule.getAtomLabelAt(atomIndex); }
    static void drawBond(CMolecule& molecule, CDC* dc, int x1, int y1, int x2, int y2, int order)
    {
        molecule.drawBond(dc, x1, y1, x2, y2, order);
    }

    // Selection and groups: key and colour of the group at a position of a
    // method's table.
    static bool selectedAtomsAreConnected(CMolecule& molecule) { return molecule.selectedAtomsAreConnected(); }
    static int groupKey(CMolecule& molecule, long method, int position)
    {
        return molecule.m_groups[method].GetKeyAt(position);
    }
    static COLORREF groupColor(CMolecule& molecule, long method, int position)
    {
        return molecule.m_groups[method].GetValueAt(position).m_color;
    }
    static int groupCount(CMolecule& molecule, long method) { return molecule.m_groups[method].GetCount(); }

private:
    static Atom atomAt(double x, double y, int userNumber)
    {
        Atom atom;
        atom.m_x = x;
        atom.m_y = y;
        atom.m_userNumber = userNumber;
        return atom;
    }
};

}  // namespace kelvane

using kelvane::MoleculeTestAccess;
