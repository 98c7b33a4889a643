// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CGdiObject.h"
#include "platform/CPoint.h"
#include "platform/WinTypes.h"

namespace kelvane {

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// A pen description: style, width in logical units (lopnWidth.x; 0 means one
// device pixel) and colour.
struct LOGPEN {
    // PS_SOLID .. PS_NULL, the width and the colour.
    UINT lopnStyle = PS_SOLID;
    CPoint lopnWidth;
    COLORREF lopnColor = 0;
};

// A pen: how lines and outlines are stroked.
class KELVANE_API CPen : public CGdiObject {
public:
    CPen() = default;
    // A created pen; an unknown style leaves it uncreated.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    // False, pen unchanged, for a style outside PS_SOLID .. PS_NULL. A
    // negative width is taken as 0.
    bool CreatePen(int style, int width, COLORREF color);
    // Copies the description; false when not created.
    bool GetLogPen(LOGPEN* pen) const;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::PS_SOLID;
using kelvane::PS_DASH;
using kelvane::PS_DOT;
using kelvane::PS_DASHDOT;
using kelvane::PS_DASHDOTDOT;
using kelvane::PS_NULL;
using kelvane::LOGPEN;
using kelvane::CPen;
#endif
