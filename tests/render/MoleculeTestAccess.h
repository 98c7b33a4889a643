/*
 * Lends tests static functions that call private members of CMolecule or read and write its
 * private fields, which works only while CMolecule names this class a friend. It has no state of
 * its own, so everything happens in the molecule passed in. The getters return copies, so changing
 * a returned font or rectangle leaves the molecule as it was. The setters write a field directly
 * and recompute nothing that depends on it.
 */
#pragma once

#include "molecule/CMolecule.h"

// Reaches the private mapping members of CMolecule for the render tests.
class MoleculeTestAccess {
public:
    // Appends an atom at (x, y) without reading a molfile; call CalcBounds after.
    static void addAtom(CMolecule& molecule, double x, double y)
    {
        // Only the position is set; the other fields keep what a default Atom has.
        Atom atom;
        atom.m_x = x;
        atom.m_y = y;
        molecule.m_atoms.Add(atom);
    }
    static void calcBounds(CMolecule& molecule) { molecule.CalcBounds(); }
    static void setBoundingRatio(CMolecule& molecule, const CRect& rect) { molecule.setBoundingRatio(rect); }
    static CPoint getAtomCoords(CMolecule& molecule, int atomIndex) { return molecule.getAtomCoords(atomIndex); }
    static void getRectForAtoms(CMolecule& molecule, CRect& rect, const Array<int>& atomIndices)
    {
        // The result comes back through rect, which the caller has to supply.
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
        // Both offsets change together, while the scale stays as it is.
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
};
