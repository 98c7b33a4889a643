// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "groups/FunctionalGroupCatalogue.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"

namespace {

// Builds small molecules from compact atom and bond strings, or reads example molfiles, and
// compares the group names offered for them with expected sets. offered() gathers the names for a
// list of atom indices into a set, so order does not matter there, but a name offered twice fails
// the test; allAtoms() gives the index list for a whole molecule. The HostMolecule tests go
// through the molecule's own GetFunctionalGroups instead, where atoms selected on the molecule,
// its current method and its show-all flag take the place of the index list, and where the order
// of the names counts.
std::set<std::string> offered(CMolecule& molecule, const std::vector<int>& selected)
{
    Array<CString> names;
    FunctionalGroupCatalogue::Offer(molecule, selected, names);
    std::set<std::string> result;
    for (int i = 0; i < names.GetSize(); ++i) {
        EXPECT_TRUE(result.insert(names[i].GetString()).second) << "offered twice: " << names[i].GetString();
    }
    return result;
}

// Indices count from 0, while the bond strings in the cases count atoms from 1: "C C O" gives {0,
// 1, 2}, and its bond "2-3" joins indices 1 and 2.
std::vector<int> allAtoms(CMolecule& molecule)
{
    std::vector<int> atoms;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        atoms.push_back(i);
    }
    return atoms;
}

// One row: atoms are element symbols with an optional charge sign, and each bond is two atom
// numbers joined by - = # or : for single, double, triple or aromatic. In acetone, "C C O C" with
// "1-2 2=3 2-4", the second carbon carries the double-bonded oxygen.
struct WholeMoleculeCase {
    const char* name;
    const char* atoms;
    const char* bonds;
    std::set<std::string> groups;
};

TEST(FunctionalGroupCatalogue, FindsEachGroupAndNoLookalike)
{
    // Each set is the complete answer, so an extra name fails a row just as a missing one does.
    // That is how lookalikes are caught: phenol must not also be an alcohol, the enol yields its
    // alkene alone, an acid is not a ketone plus an alcohol, and sodium chloride has a chlorine
    // but no halide.
    const WholeMoleculeCase cases[] = {
        {"ethanol", "C C O", "1-2 2-3", {"alcohol"}},
        {"methanol, hydrogen drawn", "C O H", "1-2 2-3", {"alcohol"}},
        {"phenol, alternating bonds", "C C C C C C O", "1=2 2-3 3=4 4-5 5=6 6-1 1-7", {"phenol", "aromatic ring"}},
        {"diethyl ether", "C C O C C", "1-2 2-3 3-4 4-5", {"ether"}},
        {"acetaldehyde", "C C O", "1-2 2=3", {"aldehyde"}},
        {"formaldehyde", "C O", "1=2", {"aldehyde"}},
        {"acetone", "C C O C", "1-2 2=3 2-4", {"ketone"}},
        {"acetic acid", "C C O O", "1-2 2=3 2-4", {"carboxylic acid"}},
        {"acetate", "C C O O-", "1-2 2=3 2-4", {"carboxylic acid"}},
        {"methyl acetate", "C C O O C", "1-2 2=3 2-4 4-5", {"ester"}},
        {"ethylamine", "C C N", "1-2 2-3", {"amine"}},
        {"ammonium of glycine", "N+ C C O O-", "1-2 2-3 3=4 3-5", {"amine", "carboxylic acid"}},
        {"acetamide", "C C O N", "1-2 2=3 2-4", {"amide"}},
        {"acetonitrile", "C C N", "1-2 2#3", {"nitrile"}},
        {"nitromethane, charged", "C N+ O O-", "1-2 2=3 2-4", {"nitro"}},
        {"nitromethane, five-valent", "C N O O", "1-2 2=3 2=4", {"nitro"}},
        {"chloroethane", "C C Cl", "1-2 2-3", {"halide"}},
        {"bromoethane", "C C Br", "1-2 2-3", {"halide"}},
        {"benzene, aromatic bonds", "C C C C C C", "1:2 2:3 3:4 4:5 5:6 6:1", {"aromatic ring"}},
        {"cyclohexane", "C C C C C C", "1-2 2-3 3-4 4-5 5-6 6-1", {}},
        {"propene", "C C C", "1=2 2-3", {"alkene"}},
        {"propyne", "C C C", "1#2 2-3", {"alkyne"}},
        {"ethanethiol", "C C S", "1-2 2-3", {"thiol"}},
        {"enol is no alcohol", "C C O", "1=2 2-3", {"alkene"}},
        {"sodium chloride", "Na Cl", "", {}},
    };
    for (const WholeMoleculeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        // A row that does not parse ends the whole test, since the later rows share this loop; a
        // wrong set is only reported and the loop goes on.
        ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile(c.atoms, c.bonds)));
        EXPECT_EQ(offered(molecule, allAtoms(molecule)), c.groups);
    }
}

TEST(FunctionalGroupCatalogue, ReadsTheExampleFiles)
{
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"nitrobenzene.mol", {"nitro", "aromatic ring"}},
        {"benzene-aromatic.mol", {"aromatic ring"}},
        {"ethanol.mol", {"alcohol"}},
        {"glycine-zwitterion.mol", {"amine", "carboxylic acid"}},
    };
    for (const auto& [file, groups] : cases) {
        SCOPED_TRACE(file);
        CMolecule molecule;
        CMolFile text;
        // Loading has to report more than 0 before the text is parsed, so a missing or empty
        // example fails here and not as a wrong set of groups.
        ASSERT_GT(text.Load(CString(KELVANE_SOURCE_DIR "/examples/") + file), 0);
        ASSERT_TRUE(molecule.ParseLines(text.GetText()));
        EXPECT_EQ(offered(molecule, allAtoms(molecule)), groups);
    }
}

// Methyl acetate: C1 C2(=O3) O4 C5.
TEST(FunctionalGroupCatalogue, OffersGroupsThatContainOrFillTheSelection)
{
    CMolecule molecule;
    // The selections below count from 0: {1, 2, 3} is C2, O3 and O4, and {4, 5} is C5 with the
    // hydrogen drawn on it.
    ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile("C C O O C H", "1-2 2=3 2-4 4-5 5-6")));
    const std::pair<std::vector<int>, std::set<std::string>> cases[] = {
        {{3}, {"ester"}},           // one atom of the group
        {{1, 2, 3}, {"ester"}},     // the group itself
        {{1, 2, 3, 4}, {"ester"}},  // the group and a neighbour
        {{0}, {}},                  // a methyl carbon belongs to no group
        {{4, 5}, {}},               // and its hydrogen adds nothing
        {{5}, {}},                  // hydrogens alone offer nothing
        {{}, {}},
    };
    for (const auto& [selection, groups] : cases) {
        SCOPED_TRACE(::testing::PrintToString(selection));
        EXPECT_EQ(offered(molecule, selection), groups);
    }
}

TEST(FunctionalGroupCatalogue, OccurrencesHoldTheDefiningAtoms)
{
    CMolecule molecule;
    // Atoms 0 and 1 form the alcohol and 3, 4 and 5 the acid; atom 2, the carbon between them,
    // must appear in neither.
    ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile("O C C C O O", "1-2 2-3 3-4 4=5 4-6")));
    const std::vector<FunctionalGroupCatalogue::Occurrence> found = FunctionalGroupCatalogue::Find(molecule);
    // Stops the test before found[0] and found[1] are read from a shorter list.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_STREQ(FunctionalGroupCatalogue::Names()[found[0].group], "alcohol");
    // An occurrence includes the carbon that bears the oxygen, whereas FunctionalGroupFinder lists
    // only the oxygen of an alcohol.
    EXPECT_EQ(found[0].atoms, (std::vector<int>{0, 1}));
    EXPECT_STREQ(FunctionalGroupCatalogue::Names()[found[1].group], "carboxylic acid");
    EXPECT_EQ(found[1].atoms, (std::vector<int>{3, 4, 5}));
}

TEST(FunctionalGroupCatalogue, BondsToNoAtomAreIgnored)
{
    CMolecule molecule;
    // With three atoms, 1-9 points past the last one, 0-1 lies below the first number, and 1-1
    // joins an atom to itself. The text must still parse, and the remaining bonds still make
    // ethanol.
    ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile("C C O", "1-2 2-3 1-9 0-1 1-1")));
    EXPECT_EQ(offered(molecule, allAtoms(molecule)), (std::set<std::string>{"alcohol"}));
}

// A host's molecule that answers with the catalogue, as the header shows.
class HostMolecule : public CMolecule {
protected:
    // The int is left unnamed and unused, so the names depend only on the selection and showAll.
    void getFunctionalGroups(int, Array<CString>& names, bool showAll) override
    {
        FunctionalGroupCatalogue::ForSelection(*this, names, showAll);
    }
};

class HostMoleculeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two separate pieces: ethanol at indices 0 to 2 and acetaldehyde at 3 to 5, with no bond
        // between 2 and 3 to join them.
        ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile("C C O C C O", "1-2 2-3 4-5 5=6")));
        molecule.AddNewMethod(1, "one");
        molecule.SetCurrentMethod(1);
    }

    // Returns a vector, not a set, so that order and repeats show in the comparison.
    std::vector<std::string> groups()
    {
        Array<CString> names;
        molecule.GetFunctionalGroups(names);
        std::vector<std::string> result;
        for (int i = 0; i < names.GetSize(); ++i) {
            result.push_back(names[i].GetString());
        }
        return result;
    }

    HostMolecule molecule;
    RecordingMessageBox messages;
};

TEST_F(HostMoleculeTest, OffersTheSelectionsGroups)
{
    // Index 2 is the ethanol oxygen; the aldehyde of the other piece must not be offered with it.
    molecule.SetAtomSelection(2, true);
    EXPECT_EQ(groups(), (std::vector<std::string>{"alcohol"}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(HostMoleculeTest, ShowAllOffersTheWholeCatalogueInOrder)
{
    // No atom is selected here, so the full list comes from the flag alone.
    molecule.SetShowAllGroups(true);
    const std::vector<std::string> all(FunctionalGroupCatalogue::Names().begin(),
                                       FunctionalGroupCatalogue::Names().end());
    EXPECT_EQ(groups(), all);
    EXPECT_EQ(all.front(), "alcohol");
    // The table of whole molecules above uses sixteen different names too, so a new group needs a
    // row there and a new count here.
    EXPECT_EQ(all.size(), 16u);
}

TEST_F(HostMoleculeTest, UnconnectedSelectionIsRefusedByTheMolecule)
{
    molecule.SetAtomSelection(2, true);
    // Indices 2 and 5 are the oxygens of the two pieces. No path of bonds joins them, so no names
    // come back and the message appears exactly once.
    molecule.SetAtomSelection(5, true);
    EXPECT_TRUE(groups().empty());
    EXPECT_EQ(messages.count("You have chosen unconnected atoms"), 1);
}

}  // namespace
