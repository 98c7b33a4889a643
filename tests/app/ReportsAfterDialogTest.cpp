// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>

#include "app/GroupsReport.h"
#include "app/NumberingReport.h"
#include "molecule/CMolecule.h"
#include "tests/support/FlatEthanol.h"

namespace {

constexpr const char* kEthanol = kFlatEthanol;

Array<int> atoms(std::initializer_list<int> values)
{
    Array<int> array;
    for (int v : values) {
        array.Add(v);
    }
    return array;
}

// Ethanol renumbered O 1, C 2, C 3; method 4 holds an alcohol and a group
// that also names atom index 7, which the molecule does not have.
class ReportsAfterDialog : public ::testing::Test {
protected:
    // Atom indexes start at 0, user numbers at 1. A failed assertion in here keeps the test body
    // from running on a half-built molecule.
    void SetUp() override
    {
        ASSERT_TRUE(molecule.ParseLines(kEthanol));
        molecule.GetAtomAt(0).SetUserNumber(3);
        molecule.GetAtomAt(1).SetUserNumber(2);
        molecule.GetAtomAt(2).SetUserNumber(1);
        molecule.AddNewMethod(4, "Reactive \"sites\"");
        molecule.AddNewMethod(-3, "Empty");
        // Indexes 2 and 1 carry the user numbers 1 and 2, which is what the reports show for this
        // group.
        molecule.SetAtomsForFuncGroup(4, "alcohol", atoms({2, 1}));
        // Index 7 is dropped from the reports, while index 0 remains and appears as user number 3.
        molecule.SetAtomsForFuncGroup(4, "stale", atoms({7, 0}));
        // Taken last, after the numbers, methods and groups are set, because the reports are
        // expected to end with the string for this final state.
        stored = molecule.GetCompressedMolfileString().GetString();
        ASSERT_EQ(stored.rfind("@UYX<C51FBICF", 0), 0u);
    }

    CMolecule molecule;
    std::string stored;
};

TEST_F(ReportsAfterDialog, GroupsByMethodWithUserNumbersAndTheStoredString)
{
    // Method -3 comes first although it was added second, and it is listed even without groups.
    // The text form names neither file nor record, and leaves the quotes in the method name as
    // they are.
    EXPECT_EQ(GroupsReport::Write(molecule, "e.mol", 1, false),
              "method -3: Empty\n"
              "method 4: Reactive \"sites\"\n"
              "  alcohol: atoms 1 2\n"
              "  stale: atoms 3\n"
              "stored: " + stored + "\n");
    // The JSON form adds the file and the record number, and escapes the quotes in the name.
    EXPECT_EQ(GroupsReport::Write(molecule, "e.mol", 2, true),
              "{\"file\":\"e.mol\",\"record\":2,\"methods\":["
              "{\"id\":-3,\"name\":\"Empty\",\"groups\":[]},"
              "{\"id\":4,\"name\":\"Reactive \\\"sites\\\"\",\"groups\":["
              "{\"name\":\"alcohol\",\"atoms\":[1,2]},{\"name\":\"stale\",\"atoms\":[3]}]}],"
              "\"stored\":\"" + stored + "\"}\n");
}

TEST_F(ReportsAfterDialog, UserNumbersAtomByAtom)
{
    // The first number is the atom's position counted from 1, the second its user number: index 0
    // is written as atom 1 with user number 3.
    EXPECT_EQ(NumberingReport::Write(molecule, "e.mol", 1, false), "atom 1 C: 3\natom 2 C: 2\natom 3 O: 1\n");
    EXPECT_EQ(NumberingReport::Write(molecule, "e.mol", 1, true),
              "{\"file\":\"e.mol\",\"record\":1,\"atoms\":[{\"atom\":1,\"symbol\":\"C\",\"user\":3},"
              "{\"atom\":2,\"symbol\":\"C\",\"user\":2},{\"atom\":3,\"symbol\":\"O\",\"user\":1}]}\n");
}

TEST(ReportsOfAnEmptyMolecule, SayNothingButTheStoredString)
{
    // Without atoms or methods the text forms shrink to the bare stored line and to nothing, while
    // the JSON form still writes a complete object with an empty list.
    CMolecule molecule;
    EXPECT_EQ(GroupsReport::Write(molecule, "-", 1, false), "stored: \n");
    EXPECT_EQ(NumberingReport::Write(molecule, "-", 1, false), "");
    EXPECT_EQ(NumberingReport::Write(molecule, "stdin", 1, true), "{\"file\":\"stdin\",\"record\":1,\"atoms\":[]}\n");
}

}  // namespace
