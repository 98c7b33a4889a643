// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/WinTypes.h"

namespace kelvane {

// A point in logical or device units.
struct CPoint {
    // The coordinates.
    LONG x = 0;
    LONG y = 0;

    // The origin, or (px, py).
    CPoint() = default;
    CPoint(LONG px, LONG py) : x(px), y(py) {}

    // Equal when both coordinates are.
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CPoint;
#endif
