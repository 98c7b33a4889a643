// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "platform/CBitmap.h"
#include "platform/RecordingDC.h"

namespace {

TEST(CBitmap, SizesOutsideTheLimitsAreRefused)
{
    RecordingDC dc;
    struct Case {
        int width;
        int height;
        bool made;
    };
    // Both sides must be at least 1, and the width must not pass kMaxSide. A refused size leaves
    // the bitmap uncreated, which is why both the result and IsCreated are compared with the same
    // flag.
    const Case cases[] = {
        {1, 1, true}, {24, 25, true}, {0, 5, false}, {5, -1, false}, {CBitmap::kMaxSide + 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CBitmap bitmap;
        EXPECT_EQ(bitmap.CreateCompatibleBitmap(&dc, c.width, c.height), c.made);
        EXPECT_EQ(bitmap.IsCreated(), c.made);
    }
    // Without a context to be compatible with, even a good size is refused.
    CBitmap orphan;
    EXPECT_FALSE(orphan.CreateCompatibleBitmap(nullptr, 4, 4));
}

TEST(CBitmap, PixelsReadBackAndCopiesShareThem)
{
    // The colours run row by row, so pixel (x, y) is entry y * 2 + x: (0, 1) is entry 2, the blue
    // one.
    const COLORREF colours[] = {RGB(1, 2, 3), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, colours));
    const CBitmap copy = bitmap;
    EXPECT_EQ(copy.GetHandle(), bitmap.GetHandle());
    EXPECT_EQ(copy.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetPixel(0, 1), RGB(0, 0, 255));
    // The result for a pixel outside equals black, so the value alone does not tell the two apart.
    EXPECT_EQ(copy.GetPixel(2, 0), 0u) << "outside the bitmap";
    BITMAP info;
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_FALSE(bitmap.Attach(nullptr));
    EXPECT_TRUE(bitmap.IsCreated()) << "a refused handle changes nothing";
}

TEST(RecordingDC, MemoryContextsRecordIntoTheSameListUnderTheirNumber)
{
    RecordingDC dc;
    std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
    ASSERT_NE(memory, nullptr);
    memory->MoveTo(1, 2);
    memory->LineTo(3, 4);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 8));
    // The same call is made twice, and selecting the bitmap in between is what turns the refusal
    // into success.
    EXPECT_FALSE(dc.BitBlt(0, 0, 8, 8, memory.get(), 0, 0, SRCCOPY)) << "no bitmap selected yet";
    memory->SelectObject(bitmap);
    EXPECT_TRUE(dc.BitBlt(0, 0, 8, 8, memory.get(), 0, 0, SRCCOPY));
    ASSERT_EQ(dc.calls().size(), 6u);
    EXPECT_EQ(dc.calls()[1].name, "MoveTo");
    EXPECT_EQ(dc.calls()[1].context, 1);
    EXPECT_EQ(dc.calls()[2].args, (std::vector<long>{3, 4}));
    EXPECT_EQ(dc.count("Polyline"), 0) << "LineTo records as itself";
    EXPECT_EQ(dc.calls()[5].context, 0);
    // BitBlt's fifth argument is the source context. It is recorded as number 1, the number the
    // memory context's MoveTo carries, while the call itself belongs to context 0.
    EXPECT_EQ(dc.calls()[5].args[4], 1) << "the source context's number";
}

}  // namespace
