// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "molecule/Bond.h"

TEST(BondParse, ReadsTheThreeLeadingFields)
{
    Bond bond;
    EXPECT_TRUE(bond.Parse("  1  2  2  0"));
    EXPECT_EQ(bond.GetAtom1(), 1);
    EXPECT_EQ(bond.GetAtom2(), 2);
    EXPECT_EQ(bond.GetOrder(), 2);

    // Exactly nine characters are enough; each field is read on its own.
    EXPECT_TRUE(bond.Parse("999 12  4"));
    EXPECT_EQ(bond.GetAtom1(), 999);
    EXPECT_EQ(bond.GetAtom2(), 12);
    EXPECT_EQ(bond.GetOrder(), 4);
}

TEST(BondParse, RejectsALineShorterThanNineCharactersAndKeepsTheBond)
{
    Bond bond;
    EXPECT_FALSE(bond.Parse("  1  2"));
    EXPECT_EQ(bond.GetAtom1(), -1);
    EXPECT_EQ(bond.GetAtom2(), -1);
    EXPECT_EQ(bond.GetOrder(), 1);

    ASSERT_TRUE(bond.Parse("  3  4  1"));
    EXPECT_FALSE(bond.Parse("12345678"));
    EXPECT_EQ(bond.GetAtom1(), 3);
}

TEST(BondParse, ReadsTheStereoField)
{
    struct Case {
        const char* line;
        int stereo;
    };
    const Case cases[] = {
        {"  1  2  1  1", 1}, {"  1  2  1  6", 6}, {"  1  2  1  4", 4}, {"  1  2  2  3", 3},
        {"  1  2  1  0  0  0  0", 0},
        {"  1  2  1", 0},   // no stereo field
        {"  1  2  1 6", 6},  // a field cut short by the end of the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Bond bond;
        bond.m_stereo = 9;
        ASSERT_TRUE(bond.Parse(c.line));
        EXPECT_EQ(bond.GetStereo(), c.stereo);
    }
    // Assignment copies it with the other fields.
    Bond wedge;
    ASSERT_TRUE(wedge.Parse("  1  2  1  1"));
    Bond copy;
    copy = wedge;
    EXPECT_EQ(copy.GetStereo(), 1);
}
