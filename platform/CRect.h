// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/CPoint.h"
#include "platform/WinTypes.h"

namespace kelvane {

// A rectangle by its four edges. Drawing rectangles in MM_HIMETRIC have
// top >= bottom; hit-test rectangles have top <= bottom.
struct CRect {
    // The edges, in the units of the mapping in use.
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    // All edges 0, or the four given.
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}

    // right - left and bottom - top: negative for an inverted rectangle
    // (Height is negative for every drawing rectangle in MM_HIMETRIC).
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }

    // True when left <= x < right and top <= y < bottom: the right and
    // bottom edges lie outside.
    bool PtInRect(const CPoint& point) const
    {
        return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
    }

    // True when the rectangle encloses no point (width or height not positive).
    bool IsRectEmpty() const { return right <= left || bottom <= top; }

    // Sets the four edges.
    void SetRect(LONG l, LONG t, LONG r, LONG b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect()
    {
        if (left > right) {
            LONG swap = left;
            left = right;
            right = swap;
        }
        if (top > bottom) {
            LONG swap = top;
            top = bottom;
            bottom = swap;
        }
    }

    // Equal when all four edges are.
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CRect;
#endif
