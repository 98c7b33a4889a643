// SPDX-License-Identifier: BSD-3-Clause
#include "groups/AtomSelection.h"

#include "platform/CRgn.h"

namespace kelvane {

void AtomSelection::init()
{
    m_numSelectedAtoms = 0;
}

// The only place the selected count changes, so it stays equal to the number
// of set flags. The host may pass any index; one outside the list is ignored.
void AtomSelection::SetAtomSelection(List<Atom>& atoms, int atomIndex, bool select)
{
    if (atomIndex < 0 || atomIndex >= atoms.GetCount()) {
        return;
    }
    Atom& atom = atoms.GetAt(atomIndex);
    if (atom.IsSelected() == select) {
        return;
    }
    atom.SetSelected(select);
    m_numSelectedAtoms += select ? 1 : -1;
}

void AtomSelection::SetAtomSelection(List<Atom>& atoms, const Array<int>& atomIndices, bool select)
{
    for (int i = 0; i < atomIndices.GetSize(); ++i) {
        SetAtomSelection(atoms, atomIndices[i], select);
    }
}

void AtomSelection::ClearAllAtomSelections(List<Atom>& atoms)
{
    for (int i = 0; i < atoms.GetCount(); ++i) {
        SetAtomSelection(atoms, i, false);
    }
}

int AtomSelection::GetNumSelectedAtoms() const
{
    return m_numSelectedAtoms;
}

// rect is in hit-test form (top <= bottom); right and bottom edges are outside.
void AtomSelection::SetSelectedRegion(List<Atom>& atoms, const CoordinateMapping& mapping, const CRect& rect)
{
    for (int i = 0; i < atoms.GetCount(); ++i) {
        SetAtomSelection(atoms, i, rect.PtInRect(mapping.getAtomCoords(atoms, i)));
    }
}

void AtomSelection::SetSelectedRegion(List<Atom>& atoms, const CoordinateMapping& mapping, const CRgn& region)
{
    for (int i = 0; i < atoms.GetCount(); ++i) {
        const CPoint p = mapping.getAtomCoords(atoms, i);
        SetAtomSelection(atoms, i, region.PtInRegion(p.x, p.y));
    }
}

void AtomSelection::GetSelectedPoints(const List<Atom>& atoms, const CoordinateMapping& mapping,
                                      Array<CPoint>& points)
{
    for (int i = 0; i < atoms.GetCount(); ++i) {
        if (atoms.GetAt(i).IsSelected()) {
            points.Add(mapping.getAtomCoords(atoms, i));
        }
    }
}

void AtomSelection::GetSelectionRect(const List<Atom>& atoms, const CoordinateMapping& mapping, CRect& rect)
{
    Array<int> selected;
    for (int i = 0; i < atoms.GetCount(); ++i) {
        if (atoms.GetAt(i).IsSelected()) {
            selected.Add(i);
        }
    }
    mapping.getRectForAtoms(atoms, rect, selected);
}

}  // namespace kelvane
