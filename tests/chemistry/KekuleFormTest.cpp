// SPDX-License-Identifier: BSD-3-Clause
// The Kekule form of aromatic bonds (type 4): which bonds become double, and
// which systems have none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "tests/support/MolfileBuilder.h"
#include "tests/support/SdCorpus.h"

using kelvane::test::BondLine;
using kelvane::test::graphMolfile;

namespace {

// An aromatic ring or ring system given by its symbols and the atom pairs
// of its aromatic bonds.
CString aromatic(const std::vector<std::string>& symbols, const std::vector<std::pair<int, int>>& pairs)
{
    std::vector<BondLine> bonds;
    for (const auto& pair : pairs) {
        bonds.push_back({pair.first, pair.second, 4});
    }
    return graphMolfile(symbols, bonds);
}

// Every atom that needs a double bond has exactly one, and the atoms listed
// as without one have none.
void expectPerfectMatching(CMolecule& molecule, const std::vector<int>& atomsWithoutDouble)
{
    std::vector<int> doubles(static_cast<size_t>(molecule.GetNumAtoms()), 0);
    for (int j = 0; j < molecule.GetNumBonds(); ++j) {
        const int order = molecule.GetKekuleBondOrder(j);
        ASSERT_TRUE(order == 1 || order == 2) << "bond " << j + 1 << ": " << order;
        if (order == 2) {
            ++doubles[static_cast<size_t>(molecule.GetBondAt(j).GetAtom1() - 1)];
            ++doubles[static_cast<size_t>(molecule.GetBondAt(j).GetAtom2() - 1)];
        }
    }
    for (int a = 0; a < molecule.GetNumAtoms(); ++a) {
        const bool without =
            std::find(atomsWithoutDouble.begin(), atomsWithoutDouble.end(), a + 1) != atomsWithoutDouble.end();
        EXPECT_EQ(doubles[static_cast<size_t>(a)], without ? 0 : 1) << "atom " << a + 1;
    }
}

struct KekuleCase {
    const char* name;
    CString molfile;
    // Atom numbers left with single bonds only.
    std::vector<int> withoutDouble;
};

const std::vector<std::pair<int, int>> kSixRing = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}};
const std::vector<std::pair<int, int>> kFiveRing = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}};

const KekuleCase kCases[] = {
    {"benzene", aromatic({"C", "C", "C", "C", "C", "C"}, kSixRing), {}},
    {"pyridine", aromatic({"N", "C", "C", "C", "C", "C"}, kSixRing), {}},
    {"pyrrole", aromatic({"N", "C", "C", "C", "C"}, kFiveRing), {1}},
    {"furan", aromatic({"O", "C", "C", "C", "C"}, kFiveRing), {1}},
    // Either nitrogen may carry the hydrogen; the first one tried keeps
    // its double bond.
    {"imidazole", aromatic({"N", "C", "N", "C", "C"}, kFiveRing), {3}},
    {"indole",
     aromatic({"C", "C", "C", "C", "N", "C", "C", "C", "C"},
              {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 1}, {8, 4}}),
     {5}},
    {"naphthalene",
     aromatic({"C", "C", "C", "C", "C", "C", "C", "C", "C", "C"},
              {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 1}, {9, 4}}),
     {}},
    // Fused five- and seven-membered rings: an odd ring in the matching.
    {"azulene",
     aromatic({"C", "C", "C", "C", "C", "C", "C", "C", "C", "C"},
              {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}, {7, 8}, {8, 9}, {9, 10}, {10, 1}}),
     {}},
};

}  // namespace

TEST(KekuleForm, GivesEveryAtomThatNeedsOneADoubleBond)
{
    for (const KekuleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(c.molfile));
        expectPerfectMatching(molecule, c.withoutDouble);
        Array<int> without;
        molecule.GetAromaticSystemsWithoutKekuleForm(without);
        EXPECT_EQ(without.GetSize(), 0);
    }
}

TEST(KekuleForm, PyrimidinoneKeepsItsCarbonylAndOneNh)
{
    // O=C1-N=C-C=C-N1 written with aromatic ring bonds: the carbonyl carbon
    // has no room for a ring double bond, so one nitrogen takes a hydrogen.
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(graphMolfile(
        {"O", "C", "N", "C", "C", "C", "N"},
        {{1, 2, 2}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 7, 4}, {7, 2, 4}})));
    EXPECT_EQ(molecule.GetKekuleBondOrder(0), 2);
    EXPECT_EQ(molecule.GetKekuleBondOrder(1), 1);
    EXPECT_EQ(molecule.GetKekuleBondOrder(6), 1);
    int doubles = 0;
    for (int j = 1; j < molecule.GetNumBonds(); ++j) {
        doubles += molecule.GetKekuleBondOrder(j) == 2;
    }
    EXPECT_EQ(doubles, 2);
}

TEST(KekuleForm, ReportsASystemWithoutAlternatingForm)
{
    // Five carbons that each need a double bond cannot all be paired.
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(aromatic({"C", "C", "C", "C", "C"}, kFiveRing)));
    Array<int> without;
    molecule.GetAromaticSystemsWithoutKekuleForm(without);
    ASSERT_EQ(without.GetSize(), 1);
    EXPECT_GE(without[0], 0);
    EXPECT_LT(without[0], 5);
    for (int j = 0; j < molecule.GetNumBonds(); ++j) {
        EXPECT_EQ(molecule.GetKekuleBondOrder(j), 4);
    }
}

TEST(KekuleForm, ReportsOnlyTheSystemWithoutAForm)
{
    // Benzene (atoms 1-6) beside a ring of five aromatic carbons (7-11).
    std::vector<std::pair<int, int>> pairs = kSixRing;
    for (const auto& [a, b] : kFiveRing) {
        pairs.emplace_back(a + 6, b + 6);
    }
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(aromatic(std::vector<std::string>(11, "C"), pairs)));
    Array<int> without;
    molecule.GetAromaticSystemsWithoutKekuleForm(without);
    ASSERT_EQ(without.GetSize(), 1);
    EXPECT_GE(without[0], 6);
    EXPECT_NE(molecule.GetKekuleBondOrder(0), 4);
    EXPECT_EQ(molecule.GetKekuleBondOrder(6), 4);
}

TEST(KekuleForm, OtherBondsKeepTheirTypeAndIndicesOutsideGiveZero)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(graphMolfile({"C", "C", "C"}, {{1, 2, 2}, {2, 3, 8}})));
    EXPECT_EQ(molecule.GetKekuleBondOrder(0), 2);
    EXPECT_EQ(molecule.GetKekuleBondOrder(1), 8);
    EXPECT_EQ(molecule.GetKekuleBondOrder(2), 0);
    EXPECT_EQ(molecule.GetKekuleBondOrder(-1), 0);
}
