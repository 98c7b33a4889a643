#include <algorithm>
#include <cstdint>
#include <vector>

#include "chemistry/BondEnds.h"
#include "molecule/CMolecule.h"
#include "molecule/Conversions.h"
#include "platform/CDC.h"
#include "render/Saturation.h"

namespace {

// The box of half side half around p.
CRect boxAround(CPoint p, int half)
{
    using kelvane::offsetLong;
    return CRect(offsetLong(p.x, -static_cast<std::int64_t>(half)), offsetLong(p.y, -static_cast<std::int64_t>(half)),
                 offsetLong(p.x, half), offsetLong(p.y, half));
}

}  // namespace

// A red square on every selected atom.
void CMolecule::drawSelectedAtoms(CDC* pDC)
{
    const CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    const CBrush brush(RGB(255, 0, 0));
    const CPen previousPen = pDC->SelectObject(pen);
    const CBrush previousBrush = pDC->SelectObject(brush);
    const int half = kelvane::truncToInt(m_scale / 10);
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).m_selected) {
            const CRect box = boxAround(getAtomCoords(i), half);
            pDC->Rectangle(box.left, box.top, box.right, box.bottom);
        }
    }
    pDC->SelectObject(previousPen);
    pDC->SelectObject(previousBrush);
}

// Each group of the current method in turn: discs on its atoms (outlined
// with the caller's pen), its inner bonds in a thick pen of its colour, its
// name at the mean of its atoms. Group indices outside the atom list (a
// group may hold them) get no disc and no share in the mean, and a bond
// with an end outside the list is never a group bond.
void CMolecule::drawCurrentGroups(CDC* pDC)
{
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    const int atomCount = m_atoms.GetCount();
    std::vector<char> inGroup(static_cast<std::size_t>(atomCount));
    const int radius = kelvane::truncToInt(m_scale / 5);
    const int penWidth = kelvane::truncToInt(m_scale / 15);

    for (int g = 0; g < groups.GetCount(); ++g) {
        const CAtomGroup& group = groups.GetValueAt(g);
        const COLORREF color = group.m_color;
        const CBrush brush(color);
        const CPen pen(PS_SOLID, penWidth, color);
        const CBrush previousBrush = pDC->SelectObject(brush);
        const COLORREF previousTextColor = pDC->SetTextColor(color);
        const int previousBkMode = pDC->SetBkMode(OPAQUE);

        std::fill(inGroup.begin(), inGroup.end(), 0);
        std::int64_t sumX = 0;
        std::int64_t sumY = 0;
        std::int64_t inside = 0;
        for (int k = 0; k < group.m_atomIndices.GetSize(); ++k) {
            const int index = group.m_atomIndices[k];
            if (index < 0 || index >= atomCount) {
                continue;
            }
            const CPoint p = getAtomCoords(index);
            sumX += p.x;
            sumY += p.y;
            ++inside;
            inGroup[static_cast<std::size_t>(index)] = 1;
            const CRect disc = boxAround(p, radius);
            pDC->Ellipse(disc.left, disc.top, disc.right, disc.bottom);
        }

        const CPen previousPen = pDC->SelectObject(pen);
        for (int b = 0; b < m_bonds.GetCount(); ++b) {
            const Bond& bond = m_bonds.GetAt(b);
            const int index1 = kelvane::bondEndIndex(bond.m_atom1, atomCount);
            const int index2 = kelvane::bondEndIndex(bond.m_atom2, atomCount);
            if (index1 >= 0 && index2 >= 0 && inGroup[index1] && inGroup[index2]) {
                drawBond(pDC, b);
            }
        }

        // The mean of LONG values lies in the LONG range.
        const LONG cx = inside > 0 ? static_cast<LONG>(sumX / inside) : 0;
        const LONG cy = inside > 0 ? static_cast<LONG>(sumY / inside) : 0;
        CRect box(cx, cy, m_drawRect.right, m_drawRect.bottom);
        pDC->DrawText(group.m_name, &box, DT_VCENTER);

        pDC->SelectObject(previousBrush);
        pDC->SelectObject(previousPen);
        pDC->SetTextColor(previousTextColor);
        pDC->SetBkMode(previousBkMode);
    }
}
