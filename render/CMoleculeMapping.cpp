#include <cmath>
#include <cstdint>

#include "molecule/CMolecule.h"
#include "molecule/Conversions.h"
#include "render/LabelGeometry.h"
#include "render/Saturation.h"

using kelvane::kLabelHeight;
using kelvane::kVerticalMargin;

// Fits the margined box into rect on its tight axis and centres it on the
// other. A degenerate rectangle gives scale 0; so does a molecule without
// atoms, whose box is empty.
void CMolecule::setBoundingRatio(const CRect& rect)
{
    m_drawRect = rect;
    // 64-bit differences: any two LONG edges subtract without overflow.
    const double w = static_cast<double>(static_cast<std::int64_t>(rect.right) - rect.left);
    const double h = static_cast<double>(static_cast<std::int64_t>(rect.bottom) - rect.top);
    if (!(m_width > 0.0) || !(m_height > 0.0)) {
        m_scale = 0.0;
        m_offsetX = 0.0;
        m_offsetY = 0.0;
        return;
    }
    if (std::fabs(w / h) > std::fabs(m_width / m_height)) {
        m_scale = std::fabs(h / m_height);
        m_offsetY = -((m_scale * kVerticalMargin) * 0.5);
        m_offsetX = (w - m_width * m_scale) * 0.5 + 2 * (m_scale * kLabelHeight);
    } else {
        m_scale = std::fabs(w / m_width);
        m_offsetX = 2 * (m_scale * kLabelHeight);
        m_offsetY = (h + m_height * m_scale) * 0.5 - (m_scale * kVerticalMargin) * 0.5;
    }
}

// Each double term is truncated toward zero on its own before the integers
// are added, so positions match the drawing to the unit.
CPoint CMolecule::getAtomCoords(int atomIndex)
{
    if (atomIndex < 0 || atomIndex >= m_atoms.GetCount()) {
        return CPoint(0, 0);
    }
    const Atom& atom = m_atoms.GetAt(atomIndex);
    const std::int64_t x = static_cast<std::int64_t>(kelvane::truncToInt((atom.m_x - m_minX) * m_scale)) +
                           kelvane::truncToInt(m_offsetX) + m_drawRect.left;
    const std::int64_t y = static_cast<std::int64_t>(kelvane::truncToInt((atom.m_y - m_maxY) * m_scale)) +
                           kelvane::truncToInt(m_offsetY) + m_drawRect.top;
    // The sum is held to the range of LONG, so an extreme rectangle or coordinate
    // cannot overflow the addition.
    return CPoint(kelvane::saturateToLong(x), kelvane::saturateToLong(y));
}

// The y-up bounding rectangle (top >= bottom) of the listed atoms; an empty
// list leaves rect as it was.
void CMolecule::getRectForAtoms(CRect& rect, const Array<int>& atomIndices)
{
    if (atomIndices.GetSize() == 0) {
        return;
    }
    const CPoint first = getAtomCoords(atomIndices[0]);
    rect.SetRect(first.x, first.y, first.x, first.y);
    for (int i = 1; i < atomIndices.GetSize(); ++i) {
        const CPoint point = getAtomCoords(atomIndices[i]);
        if (point.x < rect.left) {
            rect.left = point.x;
        }
        if (point.x > rect.right) {
            rect.right = point.x;
        }
        if (point.y > rect.top) {
            rect.top = point.y;
        }
        if (point.y < rect.bottom) {
            rect.bottom = point.y;
        }
    }
}
