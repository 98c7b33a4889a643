/*
 * Pins how text fields and doubles become numbers. No input is an error: text that is no number
 * reads as zero, while integers and truncated doubles beyond the range of int stop at its limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "molecule/Conversions.h"

using kelvane::decimalField;
using kelvane::integerField;
using kelvane::truncToInt;

TEST(Conversions, DecimalFieldsReadLikeStrtodInTheCLocale)
{
    // Short fields take a fast path; long ones and exponents the general one.
    const char* const fields[] = {"    1.2500", "   -0.7500", "0.1", "-0.0001", "123456789012345",
                                  "1234567890.12345678", "0.30000000000000004", "  2.5e3", "9.", ".5",
                                  "-12.7x", "000000000000000000001.5"};
    for (const char* field : fields) {
        // Compared exactly, not within a tolerance, so both paths must round to the very same
        // double as strtod.
        EXPECT_EQ(decimalField(CString(field)), std::strtod(field, nullptr)) << field;
    }
}

TEST(Conversions, DecimalFieldsOutsideTheDecimalFormsReadAsZero)
{
    // Here decimalField departs from strtod, which would give infinity for "inf" and "1e999" and 8
    // for "0x1p3".
    const char* const fields[] = {"", "   ", "inf", "-nan", "0x1p3", "1e999", "-", "."};
    for (const char* field : fields) {
        EXPECT_EQ(decimalField(CString(field)), 0.0) << field;
    }
}

TEST(Conversions, IntegerFieldsReadLikeAtolAndSaturate)
{
    struct Case {
        const char* field;
        long value;
    };
    // The limits are those of int, even where long is wider and could hold 99999999999.
    const Case cases[] = {{"  3", 3},       {" -5", -5},        {"+7x", 7},          {"", 0},
                          {"abc", 0},       {"99999999999", std::numeric_limits<int>::max()},
                          {"-99999999999", std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        EXPECT_EQ(integerField(CString(c.field)), c.value) << c.field;
    }
}

TEST(Conversions, TruncationSaturatesAndTakesNanToZero)
{
    EXPECT_EQ(truncToInt(-12.7), -12);
    EXPECT_EQ(truncToInt(12.7), 12);
    EXPECT_EQ(truncToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(truncToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(truncToInt(std::nan("")), 0);
}
