// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <memory>

#include "QtImage.h"
#include "qt/QtDC.h"

namespace {

using namespace qt_test;

// A memory context of dc with a white bitmap of the size selected.
struct MemoryContext {
    // The context paints into the same pixels that this bitmap handle reads, so a test can draw
    // through dc and check the result with bitmap.GetPixel.
    std::unique_ptr<CDC> dc;
    CBitmap bitmap;
};

MemoryContext memoryOf(CDC& target, int width, int height)
{
    MemoryContext memory;
    memory.dc = target.CreateCompatibleDC();
    // The ASSERT macros of GoogleTest need a function that returns void, so this helper records a
    // failure with EXPECT and goes on.
    EXPECT_NE(memory.dc, nullptr);
    EXPECT_TRUE(memory.bitmap.CreateCompatibleBitmap(&target, width, height));
    memory.dc->SelectObject(memory.bitmap);
    return memory;
}

TEST(QtDCOffscreen, AMemoryContextDrawsOnItsBitmapAndBitBltCopiesIt)
{
    QImage image = whiteImage(60, 40);
    QtDC screen(&image);
    MemoryContext memory = memoryOf(screen, 20, 10);
    // The resolution comes from the target's image: 3780 dots per metre times 0.0254 is 96 dpi.
    EXPECT_EQ(memory.dc->GetDeviceCaps(LOGPIXELSY), 96);
    CBrush red(RGB(255, 0, 0));
    const CRect half(0, 0, 10, 10);
    memory.dc->FillRect(&half, &red);
    // The fill covers x from 0 to 9, so pixel 4 is red, while pixel 15 still has the white a new
    // compatible bitmap starts with.
    EXPECT_EQ(memory.bitmap.GetPixel(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(memory.bitmap.GetPixel(15, 4), RGB(255, 255, 255));

    // Source pixel (4, 4) lands at (34, 24) and (15, 4) at (45, 24), since the copy starts at (30,
    // 20).
    EXPECT_TRUE(screen.BitBlt(30, 20, 20, 10, memory.dc.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(image.pixel(34, 24), rgbOf(RGB(255, 0, 0)));
    EXPECT_EQ(image.pixel(45, 24), rgbOf(RGB(255, 255, 255)));
    EXPECT_EQ(image.pixel(29, 24), rgbOf(RGB(255, 255, 255))) << "nothing left of the copy";
    EXPECT_FALSE(screen.BitBlt(0, 0, 20, 10, memory.dc.get(), 0, 0, 0x00EE0086)) << "only SRCCOPY";
    EXPECT_FALSE(screen.BitBlt(0, 0, 20, 10, nullptr, 0, 0, SRCCOPY));
}

TEST(QtDCOffscreen, FillAndClipTakeYUpRectangles)
{
    QImage image = whiteImage(96, 96);
    QtDC dc(&image);
    // At 96 dpi, 2540 units of 0.01 mm are 96 pixels, so the clip's right edge at 1270 is pixel
    // 48: column 20 lies inside it and column 70 outside.
    dc.SetMapMode(MM_HIMETRIC);
    CBrush black(RGB(0, 0, 0));
    // The left half, top to bottom, written with top above bottom (y up).
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 1270, -2540), SIMPLEREGION);
    const CRect all(0, 0, 2540, -2540);
    dc.FillRect(&all, &black);
    EXPECT_TRUE(isDark(image, 20, 50));
    EXPECT_FALSE(isDark(image, 70, 50)) << "clipped away";
    // Clips add up: this one starts at 1500, right of the 1270 that the first left over, so
    // nothing remains.
    EXPECT_EQ(dc.IntersectClipRect(1500, 0, 2540, -2540), NULLREGION) << "no overlap with the left half";
}

TEST(QtDCOffscreen, DashedPensStrokeDashes)
{
    QImage image = whiteImage(120, 20);
    QtDC dc(&image);
    CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
    dc.SelectObject(dashed);
    dc.MoveTo(0, 10);
    EXPECT_TRUE(dc.LineTo(120, 10));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(120, 10));
    int changes = 0;
    for (int x = 1; x < 120; ++x) {
        // Counts each switch between ink and gap. A solid line would give 0; ten switches mean at
        // least five dashes or gaps along the 120 pixels.
        changes += isDark(image, x, 10) != isDark(image, x - 1, 10) ? 1 : 0;
    }
    EXPECT_GE(changes, 10) << "a dashed line alternates ink and gaps";
}

TEST(QtDCOffscreen, AMemoryContextWithoutABitmapDrawsNothing)
{
    QImage image = whiteImage(10, 10);
    QtDC screen(&image);
    std::unique_ptr<CDC> memory = screen.CreateCompatibleDC();
    ASSERT_NE(memory, nullptr);
    const CPoint line[2] = {CPoint(0, 0), CPoint(5, 5)};
    // With no bitmap selected there is no surface, so drawing on the context and copying from it
    // both report false instead of failing hard.
    EXPECT_FALSE(memory->Polyline(line, 2));
    EXPECT_FALSE(screen.BitBlt(0, 0, 5, 5, memory.get(), 0, 0, SRCCOPY));
}

}  // namespace
