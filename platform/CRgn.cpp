// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CRgn.h"

namespace kelvane {

namespace {

// Products of two 32-bit coordinate differences need 66 bits.
__extension__ typedef __int128 Wide;

// The signed crossing of the edge a -> b by the ray from p toward larger x:
// +1 for an edge going toward larger y with p strictly left of it, -1 for one
// going toward smaller y with p strictly left of it, 0 otherwise. An edge counts for y in [low, high),
// so a horizontal edge never counts and a shared vertex counts once.
int crossing(const CPoint& a, const CPoint& b, const CPoint& p)
{
    const bool up = a.y <= p.y && p.y < b.y;
    const bool down = b.y <= p.y && p.y < a.y;
    if (!up && !down) {
        return 0;
    }
    // p is left of the edge when its x lies before the edge's x at p.y.
    const Wide lhs = static_cast<Wide>(static_cast<Wide>(p.x) - a.x) * (static_cast<Wide>(b.y) - a.y);
    const Wide rhs = static_cast<Wide>(static_cast<Wide>(p.y) - a.y) * (static_cast<Wide>(b.x) - a.x);
    if (up) {
        return lhs < rhs ? 1 : 0;
    }
    return lhs > rhs ? -1 : 0;
}

}  // namespace

bool CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode)
{
    m_points.clear();
    if (count < 0 || (count > 0 && !points) || (fillMode != ALTERNATE && fillMode != WINDING)) {
        return false;
    }
    m_fillMode = fillMode;
    if (count >= 3) {
        m_points.assign(points, points + count);
    }
    return true;
}

bool CRgn::PtInRegion(int x, int y) const
{
    const CPoint p(x, y);
    const std::size_t n = m_points.size();
    int winding = 0;
    int crossings = 0;
    // Edge j -> i for each i, j the point before it: the closing edge first.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const int c = crossing(m_points[j], m_points[i], p);
        winding += c;
        crossings += c != 0 ? 1 : 0;
    }
    return m_fillMode == WINDING ? winding != 0 : (crossings % 2) != 0;
}

}  // namespace kelvane
