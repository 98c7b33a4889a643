// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "platform/Api.h"
#include "platform/CPoint.h"

namespace kelvane {

// Polygon fill modes: a point is inside under ALTERNATE when a ray from it
// crosses the outline an odd number of times, under WINDING when the outline
// winds around it a non-zero number of times.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// A region bounded by one closed polygon. Membership is half-open like a
// rectangle's: points on left and top edges (smaller x and y) are inside,
// points on right and bottom edges are outside.
class KELVANE_API CRgn {
public:
    CRgn() = default;

    // Makes the region the polygon through count points, closed from the last
    // point back to the first, filled by fillMode. Fewer than three points
    // enclose nothing. False, with the region left empty, for a null points
    // array with a positive count, a negative count or an unknown fill mode.
    bool CreatePolygonRgn(const CPoint* points, int count, int fillMode);

    // True when (x, y) lies inside the region; an empty region holds nothing.
    bool PtInRegion(int x, int y) const;
    bool PtInRegion(const CPoint& point) const { return PtInRegion(point.x, point.y); }

private:
    std::vector<CPoint> m_points;
    int m_fillMode = ALTERNATE;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ALTERNATE;
using kelvane::WINDING;
using kelvane::CRgn;
#endif
