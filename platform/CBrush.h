// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CGdiObject.h"
#include "platform/WinTypes.h"

namespace kelvane {

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// A brush description: solid in a colour, or hollow (fills nothing).
struct LOGBRUSH {
    // BS_SOLID or BS_NULL, and the colour of a solid brush.
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
};

// A brush: how interiors are filled.
class KELVANE_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    // A created solid brush.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    // A brush filling in color; true, since every colour makes one.
    bool CreateSolidBrush(COLORREF color);
    // A brush that leaves interiors unfilled.
    bool CreateHollowBrush();
    // Resets the brush's alignment to the context's brush origin before it is
    // used again; descriptions here carry no alignment, so this only reports
    // whether the brush is created.
    bool UnrealizeObject() const { return IsCreated(); }
    // Copies the description; false when not created.
    bool GetLogBrush(LOGBRUSH* brush) const;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::BS_SOLID;
using kelvane::BS_NULL;
using kelvane::BS_HOLLOW;
using kelvane::LOGBRUSH;
using kelvane::CBrush;
#endif
