// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "platform/CRgn.h"

namespace {

// A five-pointed star drawn in one stroke: its outline crosses itself and
// winds twice around the central pentagon.
const CPoint kStar[] = {{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}};

// Builds polygon regions with CreatePolygonRgn and probes them with PtInRegion to pin down which
// points they hold. The star's centre tells the fill modes apart: WINDING takes any nonzero
// winding number, here two in size, while ALTERNATE needs an odd number of crossings. The other
// cases fix the rules at the borders: the implied closing edge, half-open sides, outlines too
// short to enclose anything, rejected arguments and coordinates at the ends of the 32-bit range.
TEST(CRgn, SelfCrossingOutlineFollowsTheFillMode)
{
    CRgn winding;
    ASSERT_TRUE(winding.CreatePolygonRgn(kStar, 5, WINDING));
    CRgn alternate;
    ASSERT_TRUE(alternate.CreatePolygonRgn(kStar, 5, ALTERNATE));

    EXPECT_TRUE(winding.PtInRegion(0, 0));  // the centre, wound twice
    EXPECT_FALSE(alternate.PtInRegion(0, 0));
    for (const CRgn* region : {&winding, &alternate}) {
        EXPECT_TRUE(region->PtInRegion(0, 80));       // a tip, wound once
        EXPECT_FALSE(region->PtInRegion(0, -70));     // the notch between two tips
        EXPECT_FALSE(region->PtInRegion(1000, 1000));
    }
}

TEST(CRgn, OutlineIsClosedFromTheLastPointToTheFirst)
{
    // An open L of three points: the closing edge makes it a triangle.
    const CPoint points[] = {{0, 0}, {100, 0}, {100, 100}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(points, 3, WINDING));
    // The closing edge runs along y = x from (100, 100) back to (0, 0): (90, 10) has y < x and is
    // inside, (10, 90) lies on the other side.
    EXPECT_TRUE(region.PtInRegion(90, 10));
    EXPECT_FALSE(region.PtInRegion(10, 90));
}

TEST(CRgn, EdgesAreHalfOpenLikeARectangle)
{
    const CPoint square[] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    CRgn clockwise;
    ASSERT_TRUE(clockwise.CreatePolygonRgn(square, 4, WINDING));
    // The same square walked the other way winds with the opposite sign, which must change neither
    // the inside nor the sides that belong to it.
    const CPoint reversed[] = {square[3], square[2], square[1], square[0]};
    CRgn counterClockwise;
    ASSERT_TRUE(counterClockwise.CreatePolygonRgn(reversed, 4, WINDING));
    for (const CRgn* region : {&clockwise, &counterClockwise}) {
        EXPECT_TRUE(region->PtInRegion(10, 20));   // left-top corner
        EXPECT_TRUE(region->PtInRegion(10, 39));   // left edge
        EXPECT_TRUE(region->PtInRegion(29, 20));   // top edge
        EXPECT_FALSE(region->PtInRegion(30, 30));  // right edge
        EXPECT_FALSE(region->PtInRegion(20, 40));  // bottom edge
        EXPECT_FALSE(region->PtInRegion(9, 30));
    }
}

TEST(CRgn, FewerThanThreePointsEncloseNothing)
{
    const CPoint points[] = {{0, 0}, {100, 100}, {0, 100}};
    for (int count : {0, 1, 2}) {
        CRgn region;
        // Too few points is no error: creation succeeds and the region is empty, so even the
        // outline's own point (0, 0) is outside.
        EXPECT_TRUE(region.CreatePolygonRgn(points, count, WINDING));
        EXPECT_FALSE(region.PtInRegion(0, 0));
        EXPECT_FALSE(region.PtInRegion(50, 50));
    }
    CRgn empty;
    EXPECT_FALSE(empty.PtInRegion(0, 0));
}

TEST(CRgn, BadArgumentsLeaveTheRegionEmpty)
{
    const CPoint points[] = {{0, 0}, {100, 0}, {0, 100}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(points, 3, WINDING));
    ASSERT_TRUE(region.PtInRegion(10, 10));
    // The region holds a triangle at this point, so a failed call has to drop the old outline and
    // not merely return false.
    EXPECT_FALSE(region.CreatePolygonRgn(nullptr, 3, WINDING));
    EXPECT_FALSE(region.PtInRegion(10, 10));
    EXPECT_FALSE(region.CreatePolygonRgn(points, -1, WINDING));
    EXPECT_FALSE(region.CreatePolygonRgn(points, 3, 7));
    EXPECT_FALSE(region.PtInRegion(10, 10));
}

TEST(CRgn, ExtremeCoordinatesDoNotOverflow)
{
    // The smallest value is written as a subtraction because 2147483648 does not fit an int. The
    // sides are 4294967295 long, so a 32-bit difference would overflow, and the product of two
    // such lengths does not even fit a signed 64-bit integer.
    const CPoint points[] = {{-2147483647 - 1, -2147483647 - 1}, {2147483647, -2147483647 - 1},
                             {2147483647, 2147483647}, {-2147483647 - 1, 2147483647}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(points, 4, WINDING));
    EXPECT_TRUE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(2147483646, 2147483646));
    EXPECT_FALSE(region.PtInRegion(2147483647, 0));
}

}  // namespace
