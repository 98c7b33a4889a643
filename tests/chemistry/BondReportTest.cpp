// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"

using kelvane::test::graphMolfile;

namespace {

// Holds the five parallel arrays that GetBondInfo fills and renders them as one line of text per
// bond, so that a test can compare a whole report at once. Tests call From first and Lines only
// after it has succeeded. Several put values into the arrays beforehand, to see whether a call
// replaces them or leaves them alone.
struct Report {
    Array<long> userNumbers1;
    Array<long> userNumbers2;
    Array<CString> symbols1;
    Array<CString> symbols2;
    Array<char> orders;

    // Passes on GetBondInfo's own result, which is false for a molecule without bonds.
    bool From(CMolecule& molecule)
    {
        return molecule.GetBondInfo(userNumbers1, userNumbers2, symbols1, symbols2, orders);
    }
    // "user1 symbol1 - user2 symbol2 : order" per bond.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        // The length comes from orders alone and the other four arrays are read at the same index,
        // so they must be at least as long.
        for (int i = 0; i < orders.GetSize(); ++i) {
            // The order goes through unsigned char so that values above 127 don't print as
            // negative, and then to int so that it prints as a number.
            lines.push_back(std::to_string(userNumbers1[i]) + " " + symbols1[i].str() + " - " +
                            std::to_string(userNumbers2[i]) + " " + symbols2[i].str() + " : " +
                            std::to_string(static_cast<int>(static_cast<unsigned char>(orders[i]))));
        }
        return lines;
    }
};

TEST(BondReport, WithoutBondsFalseAndTheArraysKeepTheirContents)
{
    CMolecule methane;
    ASSERT_TRUE(methane.ParseLines(graphMolfile({"C"}, {})));
    Report report;
    // Marks three of the arrays. A report without bonds must not clear or resize them.
    report.userNumbers1.Add(7);
    report.symbols2.Add("X");
    report.orders.Add(2);
    EXPECT_FALSE(report.From(methane));
    EXPECT_EQ(report.userNumbers1.GetSize(), 1);
    EXPECT_EQ(report.userNumbers1[0], 7);
    EXPECT_EQ(report.symbols2[0], CString("X"));
    EXPECT_EQ(report.orders.GetSize(), 1);
}

TEST(BondReport, OneElementPerBondWithUserNumbersSymbolsAndOrders)
{
    CMolecule ethanol;
    ASSERT_TRUE(ethanol.ParseLines(graphMolfile({"C", "C", "O"}, {{1, 2, 1}, {2, 3, 1}, {3, 1, 2}})));
    // Atom 1 ends the first bond and the third, so 11 must show up once on each side of the
    // report.
    ethanol.GetAtomAt(0).SetUserNumber(11);
    Report report;
    // Five old elements against three bonds. If the call appended, or overwrote without shrinking,
    // the lines below would not come out as exactly three.
    for (int i = 0; i < 5; ++i) {
        report.userNumbers1.Add(99);
        report.symbols1.Add("Zz");
        report.orders.Add(9);
    }
    ASSERT_TRUE(report.From(ethanol));
    EXPECT_EQ(report.Lines(), (std::vector<std::string>{"11 C - 2 C : 1", "2 C - 3 O : 1", "3 O - 11 C : 2"}));
    EXPECT_EQ(report.userNumbers2.GetSize(), 3);
    EXPECT_EQ(report.symbols2.GetSize(), 3);
}

TEST(BondReport, EndsThatNameNoAtomReportZeroAndAnEmptySymbol)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    // The ends 0, -4 and 3 lie at zero, below it and just past the two atoms. Each such bond keeps
    // its line and its order, and only the missing end is blanked.
    ASSERT_TRUE(molecule.ParseLines(graphMolfile({"C", "N"}, {{1, 0, 1}, {-4, 2, 1}, {2, 3, 3}, {1, 2, 4}})));
    Report report;
    ASSERT_TRUE(report.From(molecule));
    EXPECT_EQ(report.Lines(),
              (std::vector<std::string>{"1 C - 0  : 1", "0  - 2 N : 1", "2 N - 0  : 3", "1 C - 2 N : 4"}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST(BondReport, OrdersAreCutToEightBits)
{
    CMolecule molecule;
    // 260 is 256 + 4, so the low eight bits leave an order of 4.
    ASSERT_TRUE(molecule.ParseLines(graphMolfile({"C", "C"}, {{1, 2, 260}})));
    Report report;
    ASSERT_TRUE(report.From(molecule));
    EXPECT_EQ(report.Lines(), std::vector<std::string>{"1 C - 2 C : 4"});
}

}  // namespace
