// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "render/DrawingArithmetic.h"

using kelvane::offsetLong;
using kelvane::truncToInt;

// Converting a double outside the range of int is undefined in C++, so the limits and NaN have to
// be handled before the cast. Truncation goes toward zero on both sides.
TEST(DrawingArithmetic, TruncationSaturatesAndTakesNanToZero)
{
    EXPECT_EQ(truncToInt(-12.7), -12);
    EXPECT_EQ(truncToInt(12.7), 12);
    EXPECT_EQ(truncToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(truncToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(truncToInt(std::nan("")), 0);
}

TEST(DrawingArithmetic, OffsetsSaturateAtTheEndsOfLong)
{
    const LONG maximum = std::numeric_limits<LONG>::max();
    const LONG minimum = std::numeric_limits<LONG>::min();
    EXPECT_EQ(offsetLong(maximum, 1), maximum);
    EXPECT_EQ(offsetLong(minimum, -1), minimum);
    // Even from the largest LONG this offset leads below the range, so the result stops at the
    // minimum instead of wrapping.
    EXPECT_EQ(offsetLong(maximum, INT64_MIN), minimum);
    EXPECT_EQ(offsetLong(5, -7), -2);
}

TEST(DrawingArithmetic, RoundingSaturatesAndTakesNanToZero)
{
    // A half is rounded away from zero: rounding to even or upwards would give -12.
    EXPECT_EQ(kelvane::roundToLong(-12.5), -13);
    EXPECT_EQ(kelvane::roundToLong(12.4), 12);
    EXPECT_EQ(kelvane::roundToLong(1e300), std::numeric_limits<LONG>::max());
    EXPECT_EQ(kelvane::roundToLong(-1e300), std::numeric_limits<LONG>::min());
    EXPECT_EQ(kelvane::roundToLong(std::nan("")), 0);
}
