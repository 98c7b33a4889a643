// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SmallStack.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MoleculeTestAccess.h"
#include "tests/support/MolfileBuilder.h"

using kelvane::test::carbonChain;
using kelvane::test::carbonGraph;

namespace {

// Builds a carbon graph, selects some of its atoms and asks, through MoleculeTestAccess, whether
// the selected ones hang together by bonds among themselves. The first test runs a table of small
// graphs through this helper. The second asks the same of a long chain on a small stack, so a
// search that recursed deeply would run out of room.
bool connected(int atomCount, const std::vector<std::pair<int, int>>& bonds, const std::vector<int>& selected)
{
    CMolecule molecule;
    // An ASSERT macro returns without a value, which a function returning bool can't do, so this
    // has to be an EXPECT.
    EXPECT_TRUE(molecule.ParseLines(carbonGraph(atomCount, bonds)));
    for (int index : selected) {
        molecule.GetAtomAt(index).SetSelected(true);
    }
    return MoleculeTestAccess::selectedAtomsAreConnected(molecule);
}

TEST(Connectivity, SelectedAtomsFormOnePieceOrNot)
{
    const std::vector<std::pair<int, int>> path = {{1, 2}, {2, 3}, {3, 4}};
    // Bonds use the molfile's numbers from 1, selections use indices from 0. With the path, {0, 2}
    // therefore means atoms 1 and 3, whose only link is the unselected atom 2.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> bonds;
        std::vector<int> selected;
        bool connected;
    } cases[] = {
        {"nothing selected", path, {}, true},
        {"one bonded atom", path, {1}, true},
        {"two bonded atoms", path, {0, 1}, true},
        {"joined only through an unselected atom", path, {0, 2}, false},
        {"a run of three", path, {1, 2, 3}, true},
        // An atom without bonds is no key of the map and is not counted.
        {"a lone atom besides a bonded one", {{1, 2}, {2, 3}}, {0, 3}, true},
        {"a lone atom besides a bonded pair", {{1, 2}, {2, 3}}, {0, 1, 3}, true},
        {"a selected atom whose partners are unselected", {{1, 2}, {3, 4}}, {0, 2, 3}, false},
        {"around a ring", {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {0, 1, 3}, true},
        // Ends that name no atom join no list.
        {"bonds to atoms that do not exist", {{1, 2}, {1, 0}, {2, 9}, {-3, 2}, {3, 4}}, {0, 1}, true},
        {"a bond to nowhere is no bond", {{1, 0}, {2, 3}}, {0, 1}, true},
        {"a bond of an atom to itself is no bond", {{1, 1}, {2, 3}}, {0, 1}, true},
    };
    for (const auto& c : cases) {
        RecordingMessageBox messages;
        // Each graph has four atoms, whatever its bonds say. That is how {1, 2}, {2, 3} leaves
        // index 3 as a lone atom.
        EXPECT_EQ(connected(4, c.bonds, c.selected), c.connected) << c.name;
        EXPECT_TRUE(messages.texts().empty()) << c.name;
    }
}

TEST(Connectivity, AChainOf999SelectedAtomsNeedsNoDeepNativeStack)
{
    CMolecule chain;
    ASSERT_TRUE(chain.ParseLines(carbonChain(999)));
    for (int i = 0; i < chain.GetNumAtoms(); ++i) {
        chain.GetAtomAt(i).SetSelected(true);
    }
    // Both start at the opposite of what is expected, so they fail the checks below if the
    // function never sets them.
    bool whole = false;
    bool split = true;
    // 256 KiB for 999 atoms is about 262 bytes per atom. The results leave by reference and are
    // checked after the call, back on the normal stack.
    ASSERT_TRUE(kelvane::test::runOnStack(256 * 1024, [&] {
        whole = MoleculeTestAccess::selectedAtomsAreConnected(chain);
        // Taking out index 500 leaves two runs, 0 to 499 and 501 to 998, with no bond between
        // them.
        chain.GetAtomAt(500).SetSelected(false);
        split = MoleculeTestAccess::selectedAtomsAreConnected(chain);
    }));
    EXPECT_TRUE(whole);
    EXPECT_FALSE(split);
}

}  // namespace
