#pragma once

#include "platform/WinTypes.h"

namespace kelvane {

// An extent: a width and a height in logical or device units.
struct CSize {
    LONG cx = 0;
    LONG cy = 0;

    CSize() = default;
    CSize(LONG width, LONG height) : cx(width), cy(height) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CSize;
#endif
