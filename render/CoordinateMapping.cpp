// SPDX-License-Identifier: BSD-3-Clause
#include "render/CoordinateMapping.h"

#include <cmath>
#include <cstdint>

#include "render/DrawingArithmetic.h"
#include "render/LabelGeometry.h"

namespace kelvane {

using kelvane::kLabelHeight;
using kelvane::kVerticalMargin;

void CoordinateMapping::init()
{
    m_minX = m_minY = m_maxX = m_maxY = 0.0;
    m_width = m_height = 0.0;
    m_offsetX = m_offsetY = 0.0;
}

// The extent of the atom coordinates, widened by the margins that leave room
// for labels: 1.28 units left and right, 0.5333 units above and below.
void CoordinateMapping::CalcBounds(const List<Atom>& atoms)
{
    if (atoms.GetCount() == 0) {
        return;
    }
    // Kept in locals and chosen without branches: coordinates come in no
    // order, so a branch per comparison would often be mispredicted.
    double minX = atoms.GetAt(0).m_x;
    double maxX = minX;
    double minY = atoms.GetAt(0).m_y;
    double maxY = minY;
    for (const Atom& atom : atoms) {
        minX = atom.m_x < minX ? atom.m_x : minX;
        maxX = maxX < atom.m_x ? atom.m_x : maxX;
        minY = atom.m_y < minY ? atom.m_y : minY;
        maxY = maxY < atom.m_y ? atom.m_y : maxY;
    }
    m_minX = minX;
    m_maxX = maxX;
    m_minY = minY;
    m_maxY = maxY;
    m_width = (m_maxX - m_minX) + kelvane::kHorizontalMargin;
    m_height = (m_maxY - m_minY) + kelvane::kLabelHeight + kelvane::kSmallHeight;
}


// Fits the margined box into rect on its tight axis and centres it on the
// other. A degenerate rectangle gives scale 0; so does a molecule without
// atoms, whose box is empty.
void CoordinateMapping::setBoundingRatio(const CRect& rect)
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
CPoint CoordinateMapping::getAtomCoords(const List<Atom>& atoms, int atomIndex) const
{
    if (atomIndex < 0 || atomIndex >= atoms.GetCount()) {
        return CPoint(0, 0);
    }
    const Atom& atom = atoms.GetAt(atomIndex);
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
void CoordinateMapping::getRectForAtoms(const List<Atom>& atoms, CRect& rect, const Array<int>& atomIndices) const
{
    if (atomIndices.GetSize() == 0) {
        return;
    }
    const CPoint first = getAtomCoords(atoms, atomIndices[0]);
    rect.SetRect(first.x, first.y, first.x, first.y);
    for (int i = 1; i < atomIndices.GetSize(); ++i) {
        const CPoint point = getAtomCoords(atoms, atomIndices[i]);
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

void CoordinateMapping::SetScaleAndOffsets(double scale, double offsetX, double offsetY)
{
    m_scale = scale;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
}

}  // namespace kelvane
