#include <cmath>

#include "molecule/CMolecule.h"
#include "platform/CRgn.h"

// The only place the selected count changes, so it stays equal to the number
// of set flags. The host may pass any index; one outside the list is ignored.
void CMolecule::SetAtomSelection(int atomIndex, bool select)
{
    if (atomIndex < 0 || atomIndex >= m_atoms.GetCount()) {
        return;
    }
    Atom& atom = m_atoms.GetAt(atomIndex);
    if (atom.IsSelected() == select) {
        return;
    }
    atom.SetSelected(select);
    m_numSelectedAtoms += select ? 1 : -1;
}

void CMolecule::SetAtomSelection(const Array<int>& atomIndices, bool select)
{
    for (int i = 0; i < atomIndices.GetSize(); ++i) {
        SetAtomSelection(atomIndices[i], select);
    }
}

void CMolecule::ClearAllAtomSelections()
{
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        SetAtomSelection(i, false);
    }
}

int CMolecule::GetNumSelectedAtoms()
{
    return m_numSelectedAtoms;
}

// rect is in hit-test form (top <= bottom); right and bottom edges are outside.
void CMolecule::SetSelectedRegion(const CRect& rect)
{
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        SetAtomSelection(i, rect.PtInRect(getAtomCoords(i)));
    }
}

void CMolecule::SetSelectedRegion(const CRgn& region)
{
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const CPoint p = getAtomCoords(i);
        SetAtomSelection(i, region.PtInRegion(p.x, p.y));
    }
}

void CMolecule::GetSelectedPoints(Array<CPoint>& points)
{
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).IsSelected()) {
            points.Add(getAtomCoords(i));
        }
    }
}

void CMolecule::GetSelectionRect(CRect& rect)
{
    Array<int> selected;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).IsSelected()) {
            selected.Add(i);
        }
    }
    getRectForAtoms(rect, selected);
}

// Swapping instead of assigning keeps the user numbers a permutation. There is
// no maximum distance: a click anywhere renumbers the nearest atom, and of
// equally near atoms the one with the lowest index.
void CMolecule::SetAtomNumber(CPoint point, int number)
{
    const int count = m_atoms.GetCount();
    if (number < 1 || number > count) {
        return;
    }
    int nearest = 0;
    double nearestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        const CPoint p = getAtomCoords(i);
        // Differences in double: two LONG coordinates may be 2^32 apart.
        const double dx = static_cast<double>(p.x) - point.x;
        const double dy = static_cast<double>(p.y) - point.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (i == 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    Atom& chosen = m_atoms.GetAt(nearest);
    const int old = chosen.GetUserNumber();
    chosen.SetUserNumber(number);
    for (int i = 0; i < count; ++i) {
        Atom& atom = m_atoms.GetAt(i);
        if (i != nearest && atom.GetUserNumber() == number) {
            atom.SetUserNumber(old);
        }
    }
}

void CMolecule::MolToUser(int& number)
{
    if (number >= 1 && number <= m_atoms.GetCount()) {
        number = m_atoms.GetAt(number - 1).GetUserNumber();
    }
}

void CMolecule::UserToMol(int& number)
{
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).GetUserNumber() == number) {
            number = i + 1;
            return;
        }
    }
}
