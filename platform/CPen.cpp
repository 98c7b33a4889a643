// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CPen.h"

namespace kelvane {

// Keeps pen parameters as a shared immutable LOGPEN and copies them out on request.
bool CPen::CreatePen(int style, int width, COLORREF color)
{
    // The range test relies on the styles being consecutive, 0 to 5; 6 or -1 returns before
    // attach.
    if (style < PS_SOLID || style > PS_NULL) {
        return false;
    }
    LOGPEN pen;
    pen.lopnStyle = static_cast<UINT>(style);
    pen.lopnWidth = CPoint(width < 0 ? 0 : width, 0);
    pen.lopnColor = color;
    attach(pen);
    return true;
}

bool CPen::GetLogPen(LOGPEN* pen) const
{
    if (pen == nullptr || !IsCreated()) {
        return false;
    }
    *pen = *description<LOGPEN>();
    return true;
}

}  // namespace kelvane
