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
