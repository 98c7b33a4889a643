// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "molecule/FieldConversions.h"
#include "molecule/MolfileFields.h"

using kelvane::decimalField;
using kelvane::integerField;

TEST(Conversions, DecimalFieldsReadLikeStrtodInTheCLocale)
{
    // Short fields take a fast path; long ones and exponents the general one.
    const char* const fields[] = {"    1.2500", "   -0.7500", "0.1", "-0.0001", "123456789012345",
                                  "1234567890.12345678", "0.30000000000000004", "  2.5e3", "9.", ".5",
                                  "-12.7x", "000000000000000000001.5"};
    for (const char* field : fields) {
        EXPECT_EQ(decimalField(CString(field)), std::strtod(field, nullptr)) << field;
    }
}

TEST(Conversions, DecimalFieldsOutsideTheDecimalFormsReadAsZero)
{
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
    const Case cases[] = {{"  3", 3},       {" -5", -5},        {"+7x", 7},          {"", 0},
                          {"abc", 0},       {"99999999999", std::numeric_limits<int>::max()},
                          {"-99999999999", std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        EXPECT_EQ(integerField(CString(c.field)), c.value) << c.field;
    }
}

TEST(Conversions, CoordinateFieldsReadAsTheGeneralReadingDoes)
{
    // Fields near the coordinate layout: each byte drawn from what such a
    // field holds and from what must send it the long way.
    const char alphabet[] = " -+.0123456789e\t";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet) - 2);
    std::uniform_int_distribution<int> width(0, 17);
    for (int n = 0; n < 1000000; ++n) {
        char field[18];
        // Most of them ten bytes with the point in the sixth, to reach every
        // branch of the quick reading.
        const int length = n % 4 == 0 ? width(random) : 10;
        for (int k = 0; k < length; ++k) {
            field[k] = alphabet[pick(random)];
        }
        if (length == 10 && n % 4 != 3) {
            field[5] = '.';
        }
        const double quick = kelvane::decimalField(field, length);
        const double general = kelvane::decimalFieldInAnyForm(field, length);
        ASSERT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << std::string(field, length);
    }
}

TEST(Conversions, CoordinateFieldsMatchStrtod)
{
    const char* const fields[] = {"    1.2500", "   -0.0000", "   +3.1416", "-9999.9999", "99999.9999",
                                  "     .5000", "    -.0001", "  - 1.2345", "1  23.4567", "    1.23 5",
                                  "\t  -1.5000", "  -+1.2345", "   1-.2345", "    1.2e45"};
    for (const char* field : fields) {
        const double expected = std::strtod(field, nullptr);
        const double value = decimalField(CString(field));
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << field;
    }
}

TEST(Conversions, ThreeColumnIntegerFieldsReadAsTheGeneralReadingDoes)
{
    // Every field of three bytes from what count, bond and charge fields
    // hold and from what must send them the long way.
    const char alphabet[] = " -+09x\t";
    const int size = static_cast<int>(sizeof alphabet) - 1;
    for (int n = 0; n < size * size * size; ++n) {
        const char field[] = {alphabet[n % size], alphabet[n / size % size], alphabet[n / (size * size)]};
        const kelvane::LineView line(field, 3);
        EXPECT_EQ(kelvane::integerColumns(line, 1, 3), integerField(field, 3)) << std::string(field, 3);
    }
}
