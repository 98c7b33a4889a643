// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "platform/RecordingDC.h"

// The drawing rectangle of most drawing tests, and views of what a
// recording drew.
namespace drawing_test {

// A y-up rectangle 10000 wide and 5000 high: two atoms 1.5 apart on one line
// fill its width at the scale 2463.0541871921178.
inline CRect rectAtScale2463()
{
    return CRect(0, 0, 10000, -5000);
}

// The DrawText calls that draw (not those that measure).
inline std::vector<RecordedCall> drawnTextCalls(const RecordingDC& dc)
{
    std::vector<RecordedCall> drawn;
    for (const RecordedCall& call : dc.callsNamed("DrawText")) {
        if (!(call.args.back() & DT_CALCRECT)) {
            drawn.push_back(call);
        }
    }
    return drawn;
}

}  // namespace drawing_test
