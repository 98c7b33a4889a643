// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "platform/CRect.h"

// Pins down which points a CRect counts as inside and how NormalizeRect reorders its edges. Left
// and top belong to the rectangle while right and bottom do not, so the 10 by 5 rectangle at the
// origin holds (9, 4) but neither (10, 0) nor (0, 5).
TEST(CRect, RightAndBottomEdgesLieOutside)
{
    const CRect rect(0, 0, 10, 5);
    struct Case {
        CPoint point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},  {{9, 4}, true},   {{10, 0}, false}, {{0, 5}, false},
        {{-1, 2}, false}, {{3, -1}, false}, {{10, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.PtInRect(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(CRect, DrawingRectangleHoldsNoPointUntilNormalized)
{
    // A drawing rectangle has top >= bottom: empty for hit tests as it stands.
    CRect rect(0, 100, 50, 0);
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_FALSE(rect.PtInRect(CPoint(10, 10)));
    rect.NormalizeRect();
    EXPECT_EQ(rect, CRect(0, 0, 50, 100));
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 10)));
    EXPECT_EQ(rect.Width(), 50);
    EXPECT_EQ(rect.Height(), 100);
}

TEST(CRect, NormalizeSwapsEachAxisOnItsOwn)
{
    // Only left and right are out of order: 8 and 2 swap while 1 and 9 stay. The second call must
    // then change nothing.
    CRect rect(8, 1, 2, 9);
    rect.NormalizeRect();
    EXPECT_EQ(rect, CRect(2, 1, 8, 9));
    rect.NormalizeRect();
    EXPECT_EQ(rect, CRect(2, 1, 8, 9));
}
