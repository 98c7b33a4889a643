// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <limits>

#include "platform/RecordingDC.h"

TEST(CDC, MeasuredTextRectanglesStayInTheCoordinateRange)
{
    const LONG most = std::numeric_limits<LONG>::max();
    const LONG least = std::numeric_limits<LONG>::min();
    struct Case {
        int mapMode;
        CRect rect;
        CRect measured;
    };
    // Text drawn from the far end of the range: the rectangle reaches its
    // end instead of wrapping round to the other.
    const Case cases[] = {
        {MM_TEXT, CRect(most - 1, most - 1, 0, 0), CRect(most - 1, most - 1, most, most)},
        {MM_HIMETRIC, CRect(most - 1, least + 1, 0, 0), CRect(most - 1, least + 1, most, least)},
    };
    LOGFONTA description = {};
    description.lfHeight = 12;
    description.lfWidth = 8;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    for (const Case& c : cases) {
        RecordingDC dc;
        dc.SetMapMode(c.mapMode);
        dc.SelectObject(font);
        CRect rect = c.rect;
        EXPECT_GT(dc.DrawText("CH3", &rect, DT_CALCRECT), 0) << c.mapMode;
        EXPECT_EQ(rect, c.measured) << c.mapMode;
    }
}
