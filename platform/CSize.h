// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/WinTypes.h"

namespace kelvane {

// An extent: a width and a height in logical or device units.
struct CSize {
    // The width and the height.
    LONG cx = 0;
    LONG cy = 0;

    // An empty extent, or width by height.
    CSize() = default;
    CSize(LONG width, LONG height) : cx(width), cy(height) {}

    // Equal when both sides are.
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CSize;
#endif
