#pragma once

#include "platform/WinTypes.h"

// A point in logical or device units.
struct CPoint {
    LONG x = 0;
    LONG y = 0;

    CPoint() = default;
    CPoint(LONG px, LONG py) : x(px), y(py) {}

    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
};
