// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cstring>

#include <QFont>
#include <QFontInfo>

#include "QtImage.h"
#include "qt/QtDC.h"

namespace {

using namespace qt_test;

// Builds an Arial font from a LOGFONTA. A negative height gives the em size and a width of 0 keeps
// the natural proportions; both are in logical units of the map mode in force when the text is
// drawn.
CFont arial(LONG height, LONG width)
{
    LOGFONTA description;
    description.lfHeight = height;
    description.lfWidth = width;
    // sizeof of the literal counts its terminating zero, so the face name is copied complete with
    // its end.
    std::memcpy(description.lfFaceName, "Arial", sizeof "Arial");
    CFont font;
    font.CreateFontIndirect(&description);
    return font;
}

TEST(QtDC, HimetricFollowsTheDeviceResolutionWithYUp)
{
    QImage image = whiteImage(200, 100);
    QtDC dc(&image);
    ASSERT_TRUE(dc.IsValid());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    // SetMapMode returns the mode it replaces, here the default MM_TEXT.
    EXPECT_EQ(dc.SetMapMode(MM_HIMETRIC), MM_TEXT);
    CPoint points[2] = {CPoint(0, 0), CPoint(2540, -2540)};  // one inch right and down
    dc.LPtoDP(points, 2);
    EXPECT_EQ(points[0], CPoint(0, 0));
    EXPECT_EQ(points[1], CPoint(96, 96));
    CRect client(0, 0, 200, 100);
    // Converting back rounds to the nearest unit: 200 pixels are 200 * 2540 / 96 = 5291.67, giving
    // 5292, and 100 pixels are 2645.83, giving -2646 because y points up.
    dc.DPtoLP(&client);
    EXPECT_EQ(client, CRect(0, 0, 5292, -2646));
    EXPECT_EQ(dc.SurfaceRect(), client);
    dc.SetMapMode(MM_TEXT);
    // SurfaceRect follows the current map mode, so the same surface is measured in pixels again
    // once MM_TEXT is back.
    EXPECT_EQ(dc.SurfaceRect(), CRect(0, 0, 200, 100));
}

// The text measurements in the next test use the metrics of Liberation Sans. Where that font is
// not installed, this test shows why those numbers are off.
TEST(QtDC, ArialResolvesToLiberationSans)
{
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
}

TEST(QtDC, NegativeHeightIsTheEmSizeAndWidthStretches)
{
    QImage image = whiteImage(200, 100);
    QtDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SelectObject(arial(-1000, 0));
    const CSize natural = dc.GetTextExtent("M");
    // Liberation Sans: ascent plus descent is about 1.15 em.
    EXPECT_NEAR(natural.cy, 1150, 60);

    dc.SelectObject(arial(-1000, 400));
    const CSize narrow = dc.GetTextExtent("abcdefghij");
    dc.SelectObject(arial(-1000, 800));
    const CSize wide = dc.GetTextExtent("abcdefghij");
    // Doubling lfWidth from 400 to 800 has to double the advance of the text, within the rounding
    // of glyph widths to pixels.
    EXPECT_NEAR(static_cast<double>(wide.cx) / narrow.cx, 2.0, 0.1);
    EXPECT_EQ(wide.cy, narrow.cy);  // the stretch leaves the height
    // The face's own average character width (0.441 em) changes nothing.
    dc.SelectObject(arial(-1000, 0));
    const double unstretched = dc.GetTextExtent("abcdefghij").cx;
    dc.SelectObject(arial(-1000, 441));
    // With an em of 1000, the average width of 0.441 em is 441 units, so asking for it means a
    // stretch factor of 1.
    EXPECT_NEAR(dc.GetTextExtent("abcdefghij").cx / unstretched, 1.0, 0.03);

    CRect box(100, 200, 0, 0);
    // DT_CALCRECT measures without drawing and moves the right and bottom edges of the box. The
    // two lines are as wide as one M and two text heights tall, and with y up the bottom ends
    // below the top, hence top minus bottom.
    dc.DrawText("M\nM", &box, DT_CALCRECT);
    EXPECT_EQ(box.right - box.left, dc.GetTextExtent("M").cx);
    EXPECT_EQ(box.top - box.bottom, 2 * dc.GetTextExtent("M").cy);
}

TEST(QtDC, PenWidthsAreLogicalWithAtLeastOnePixel)
{
    struct Case {
        int width;
        int minPixels;
        int maxPixels;
    };
    // The pixel width is the logical width times 96 / 2540. A width of 1 would be 0.04 pixels and
    // vanish, so it is raised to one pixel, as is width 0. The ranges leave room for a line that
    // straddles two pixel rows.
    const Case cases[] = {{0, 1, 2}, {1, 1, 2}, {164, 6, 8}};  // 164 units are 6.2 pixels
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage image = whiteImage(100, 100);
        {
            QtDC dc(&image);
            dc.SetMapMode(MM_HIMETRIC);
            dc.SelectObject(CPen(PS_SOLID, c.width, RGB(0, 0, 0)));
            const CPoint line[2] = {CPoint(0, -1323), CPoint(2646, -1323)};  // y = 50 pixels
            EXPECT_TRUE(dc.Polyline(line, 2));
        }
        int dark = 0;
        for (int y = 0; y < 100; ++y) {
            // Counts the dark pixels of column 50, which cuts the horizontal line at a right
            // angle, so the count is the thickness of the line.
            dark += isDark(image, 50, y) ? 1 : 0;
        }
        EXPECT_GE(dark, c.minPixels);
        EXPECT_LE(dark, c.maxPixels);
    }
}

TEST(QtDC, PolygonFillsItsInsideWithTheBrush)
{
    QImage image = whiteImage(100, 100);
    {
        QtDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SelectObject(CBrush(RGB(0, 0, 0)));
        // A triangle with its apex at (10, 50) pixels and its base at x = 90.
        const CPoint triangle[3] = {CPoint(265, -1323), CPoint(2381, -265), CPoint(2381, -2381)};
        EXPECT_TRUE(dc.Polygon(triangle, 3));
        // Two points enclose no area, so the call is refused.
        EXPECT_FALSE(dc.Polygon(triangle, 2));
    }
    // At x = 80 the triangle spans 35 pixels on either side of y = 50, that is rows 15 to 85, so
    // row 20 is inside. At x = 20 it spans only 5, so row 20 is outside.
    EXPECT_TRUE(isDark(image, 80, 50));
    EXPECT_TRUE(isDark(image, 80, 20));
    EXPECT_FALSE(isDark(image, 20, 20));  // outside, above the apex's side
    EXPECT_FALSE(isDark(image, 95, 50));
}

TEST(QtDC, DashedPensLeaveGapsAlongTheLine)
{
    struct Case {
        int style;
        int width;
        bool gaps;
    };
    // Width 0 is drawn one pixel wide and width 80 is 80 * 96 / 2540 = 3 pixels, so both thin and
    // wide pens are checked for dashes.
    const Case cases[] = {{PS_SOLID, 0, false}, {PS_DASH, 0, true}, {PS_SOLID, 80, false}, {PS_DASH, 80, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", width " << c.width);
        QImage image = whiteImage(200, 100);
        {
            QtDC dc(&image);
            dc.SetMapMode(MM_HIMETRIC);
            dc.SelectObject(CPen(c.style, c.width, RGB(0, 0, 0)));
            const CPoint line[2] = {CPoint(0, -1323), CPoint(5292, -1323)};  // y = 50 pixels, edge to edge
            ASSERT_TRUE(dc.Polyline(line, 2));
        }
        int dark = 0;
        int runs = 0;  // dark stretches along the line
        // The scan covers the 180 columns from 10 to 189 and leaves out the ends of the line,
        // where caps could change the count.
        for (int x = 10; x < 190; ++x) {
            const bool here = isDark(image, x, 50);
            dark += here ? 1 : 0;
            // A run is counted where a dark pixel follows a light one, so a solid line, already
            // dark at x = 9, has no runs here.
            runs += here && !isDark(image, x - 1, 50) ? 1 : 0;
        }
        if (c.gaps) {
            EXPECT_GE(runs, 5);
            // Between a third and nine tenths of the columns must be dark, 61 to 161 of 180, so
            // both the dashes and the gaps are clearly visible.
            EXPECT_LT(dark, 180 * 9 / 10);
            EXPECT_GT(dark, 180 / 3);
        } else {
            EXPECT_EQ(dark, 180);
        }
    }
}

TEST(QtDC, OpaqueTextCellsAreFilledAndClippedToTheirBox)
{
    QImage image = whiteImage(200, 100);
    const COLORREF yellow = RGB(255, 255, 0);
    {
        QtDC dc(&image);
        dc.SetBkColor(yellow);
        dc.SelectObject(arial(-40, 0));  // MM_TEXT: pixels
        // The box is 20 pixels wide, less than a single M at an em of 40, so the text has to be
        // cut at its right edge.
        CRect box(10, 10, 30, 90);       // narrower than the text
        dc.DrawText("MMMM", &box, DT_VCENTER);
    }
    // This pixel lies in the corner of the text cell, where no glyph has ink, so it shows the
    // background colour of opaque text.
    EXPECT_EQ(image.pixel(11, 12), rgbOf(yellow));
    bool anyDark = false;
    for (int x = 10; x < 30; ++x) {
        for (int y = 10; y < 60; ++y) {
            anyDark = anyDark || isDark(image, x, y);
        }
    }
    EXPECT_TRUE(anyDark);
    // The check begins at 31 and leaves out column 30, which lies right on the clip's edge.
    for (int x = 31; x < 200; ++x) {
        ASSERT_EQ(image.pixel(x, 20), qRgb(255, 255, 255)) << x;
    }
}

// The context gives the painter a font only when it changes; a clipped text
// sets it only until its clip is undone, so the next text must set it again.
TEST(QtDC, ATextAfterAClippedOneHasItsOwnFont)
{
    // Draws the same M in the right half, with or without a clipped text before it. The clipped
    // text stays within x = 10, and only columns 100 to 199 are returned, so the two images can
    // differ only by the font of the second text.
    const auto drawnM = [](bool clippedFirst) {
        QImage image = whiteImage(200, 100);
        {
            QtDC dc(&image);
            dc.SelectObject(arial(-40, 0));
            if (clippedFirst) {
                CRect narrow(0, 0, 10, 50);
                dc.DrawText("MMMM", &narrow, 0);
            }
            CRect box(100, 10, 200, 100);
            dc.DrawText("M", &box, 0);
        }
        return image.copy(100, 0, 100, 100);
    };
    EXPECT_EQ(drawnM(true), drawnM(false));
}

TEST(QtDC, TransparentTextLeavesTheBackground)
{
    QImage image = whiteImage(200, 100);
    {
        QtDC dc(&image);
        dc.SetBkColor(RGB(255, 255, 0));
        // The background colour is set to yellow on purpose: with TRANSPARENT it must not show, so
        // the corner of the text cell stays white.
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(arial(-40, 0));
        CRect box(10, 10, 200, 100);
        dc.DrawText("M", &box, 0);
    }
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 255, 255));
}

TEST(QtDC, RectanglesAndEllipsesUseThePenAndBrush)
{
    QImage image = whiteImage(100, 100);
    {
        QtDC dc(&image);
        dc.SelectObject(CBrush(RGB(255, 0, 0)));
        dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
        dc.Rectangle(10, 10, 40, 40);
        dc.SelectObject(CBrush(RGB(0, 255, 0)));
        dc.Ellipse(50, 50, 90, 90);
    }
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(70, 70), qRgb(0, 255, 0));
    // The disc has its centre at (70, 70) and a radius of 20. This pixel is 18 away in both
    // directions, about 25 in all, so it is in the ellipse's box but not in the disc.
    EXPECT_EQ(image.pixel(52, 52), qRgb(255, 255, 255));  // outside the disc
}

TEST(QtDC, AnInactiveDeviceDrawsNothing)
{
    // A default QImage has no pixels to paint on, so the context is not valid. Drawing then
    // returns false and measuring gives a zero size.
    QImage null;
    QtDC dc(&null);
    EXPECT_FALSE(dc.IsValid());
    const CPoint line[2] = {CPoint(0, 0), CPoint(10, 10)};
    EXPECT_FALSE(dc.Polyline(line, 2));
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize());
}

}  // namespace
