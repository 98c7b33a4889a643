// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CBrush.h"

namespace kelvane {

// Builds a fresh LOGBRUSH per create call and passes it to attach; a hollow brush keeps lbColor at
// 0, and a failed GetLogBrush leaves the caller's struct untouched.
bool CBrush::CreateSolidBrush(COLORREF color)
{
    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = color;
    attach(brush);
    return true;
}

bool CBrush::CreateHollowBrush()
{
    LOGBRUSH brush;
    brush.lbStyle = BS_NULL;
    attach(brush);
    return true;
}

bool CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (brush == nullptr || !IsCreated()) {
        return false;
    }
    *brush = *description<LOGBRUSH>();
    return true;
}

}  // namespace kelvane
