// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "chemistry/Connectivity.h"
#include "molecule/CMolecule.h"

namespace kelvane {

// Reaches the parts of a CMolecule for the tests: building atoms and bonds
// without a molfile, the renderer's mapping and drawing state, and the group
// tables.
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
    static void calcBounds(CMolecule& molecule) { mapping(molecule).CalcBounds(molecule.m_atoms); }
    // A mapping of `scale` logical units per molfile unit with the atom at
    // (min x, max y) drawn at origin: positions are exact multiples.
    static void useMapping(CMolecule& molecule, double scale, CPoint origin = CPoint())
    {
        calcBounds(molecule);
        mapping(molecule).setBoundingRatio(CRect(origin.x, origin.y, origin.x, origin.y));
        mapping(molecule).SetScaleAndOffsets(scale, 0.0, 0.0);
    }
    static void setBoundingRatio(CMolecule& molecule, const CRect& rect) { mapping(molecule).setBoundingRatio(rect); }
    static CPoint getAtomCoords(CMolecule& molecule, int atomIndex)
    {
        return mapping(molecule).getAtomCoords(molecule.m_atoms, atomIndex);
    }
    static void getRectForAtoms(CMolecule& molecule, CRect& rect, const Array<int>& atomIndices)
    {
        mapping(molecule).getRectForAtoms(molecule.m_atoms, rect, atomIndices);
    }
    static double scale(const CMolecule& molecule) { return molecule.m_renderer.Mapping().Scale(); }
    static double offsetX(const CMolecule& molecule) { return molecule.m_renderer.Mapping().OffsetX(); }
    static double offsetY(const CMolecule& molecule) { return molecule.m_renderer.Mapping().OffsetY(); }
    static double width(const CMolecule& molecule) { return molecule.m_renderer.Mapping().Width(); }
    static double height(const CMolecule& molecule) { return molecule.m_renderer.Mapping().Height(); }
    static void setScale(CMolecule& molecule, double scale)
    {
        mapping(molecule).SetScaleAndOffsets(scale, offsetX(molecule), offsetY(molecule));
    }
    static void setOffsets(CMolecule& molecule, double x, double y)
    {
        mapping(molecule).SetScaleAndOffsets(scale(molecule), x, y);
    }

    // Drawing.
    static int bondSpacing(const CMolecule& molecule) { return molecule.m_renderer.BondSpacing(); }
    static void setBondSpacing(CMolecule& molecule, int spacing) { molecule.m_renderer.SetBondSpacing(spacing); }
    static LOGFONTA logFont(const CMolecule& molecule) { return molecule.m_renderer.LogFont(); }
    static CRect drawRect(const CMolecule& molecule) { return molecule.m_renderer.Mapping().DrawRect(); }
    static CString atomLabel(CMolecule& molecule, int atomIndex)
    {
        return StructureRenderer::getAtomLabelAt(molecule.m_atoms, atomIndex);
    }
    static void drawBond(CMolecule& molecule, CDC* dc, int x1, int y1, int x2, int y2, int order)
    {
        molecule.m_renderer.drawBond(dc, x1, y1, x2, y2, order);
    }

    // Selection and groups: key and colour of the group at a position of a
    // method's table.
    static bool selectedAtomsAreConnected(CMolecule& molecule)
    {
        return Connectivity::selectedAtomsAreConnected(molecule.view());
    }
    static int groupKey(CMolecule& molecule, long method, int position)
    {
        return molecule.m_methods.GroupsOf(method).GetKeyAt(position);
    }
    static COLORREF groupColor(CMolecule& molecule, long method, int position)
    {
        return molecule.m_methods.GroupsOf(method).GetValueAt(position).m_color;
    }
    static int groupCount(CMolecule& molecule, long method) { return molecule.m_methods.GroupsOf(method).GetCount(); }

private:
    static CoordinateMapping& mapping(CMolecule& molecule) { return molecule.m_renderer.Mapping(); }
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
