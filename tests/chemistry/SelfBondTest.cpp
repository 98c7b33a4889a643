// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"

using kelvane::test::graphMolfile;

namespace {

// Cyclopropanol with a bond line from its carbinol carbon to itself: the
// file still reads, the line bonds nothing, and only the bond report shows it.
TEST(SelfBond, ClosesNoRingAddsNoHydrogenBondYetIsReported)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(
        graphMolfile({"C", "C", "C", "O"}, {{1, 2, 1}, {1, 1, 1}, {2, 3, 1}, {3, 1, 1}, {1, 4, 1}})));

    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    ASSERT_EQ(rings.GetCount(), 1);
    const Array<int>& ring = rings.GetValueAt(0);
    EXPECT_EQ(std::vector<int>(&ring[0], &ring[0] + ring.GetSize()), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(molecule.IsRingSearchComplete());

    EXPECT_EQ(molecule.GetAtomAt(0).GetNumHydrogens(), 1);
    EXPECT_EQ(molecule.GetFormula(), CString("C3H6O"));

    Array<long> numbers1;
    Array<long> numbers2;
    Array<CString> symbols1;
    Array<CString> symbols2;
    Array<char> orders;
    ASSERT_TRUE(molecule.GetBondInfo(numbers1, numbers2, symbols1, symbols2, orders));
    ASSERT_EQ(orders.GetSize(), 5);
    EXPECT_EQ(numbers1[1], 1);
    EXPECT_EQ(numbers2[1], 1);
    EXPECT_EQ(symbols2[1], CString("C"));
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
