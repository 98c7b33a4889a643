// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "groups/FunctionalGroupCatalogue.h"
#include "groups/FunctionalGroupFinder.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"
#include "tests/support/SdCorpus.h"

namespace {

// "name:1,2;name:3" with atom numbers from 1.
std::string described(const std::vector<FunctionalGroupFinder::Group>& groups)
{
    std::string text;
    for (const FunctionalGroupFinder::Group& group : groups) {
        // The separator goes before every group but the first, so a molecule without groups gives
        // an empty string, as the "no heteroatom" row expects.
        text += (text.empty() ? "" : ";") + group.name.str() + ":";
        for (size_t i = 0; i < group.atoms.size(); ++i) {
            // Indices become numbers from 1 to match the bond strings: ethanol's oxygen, index 2,
            // is written as "alcohol:3".
            text += (i == 0 ? "" : ",") + std::to_string(group.atoms[i] + 1);
        }
    }
    return text;
}

TEST(FunctionalGroupFinder, MarksMergesAndNamesEachEnvironment)
{
    // groups is compared as text, so the order of the atoms matters as well as the name.
    struct Case {
        const char* what;
        const char* atoms;
        const char* bonds;
        const char* groups;
    };
    // Groups are narrower than in the catalogue's own search: phenol is its oxygen alone, and a
    // benzene ring adds no group. Neighbouring parts merge, so both oxygens of the acetal and the
    // carbon between them are one ether, and in methyl vinyl ketone the C=O (2,3) and C=C (4,5)
    // join through bond 2-4 under the name ketone. A set without a name of its own, such as the
    // sulfonamide, is called "functional group". Pyridine must come out alike from aromatic and
    // alternating bonds.
    const Case cases[] = {
        {"ethanol", "C C O", "1-2 2-3", "alcohol:3"},
        {"acetic acid", "C C O O", "1-2 2=3 2-4", "carboxylic acid:2,3,4"},
        {"methyl acetate", "C C O O C", "1-2 2=3 2-4 4-5", "ester:2,3,4"},
        {"acetamide", "C C O N", "1-2 2=3 2-4", "amide:2,3,4"},
        {"acetone", "C C O C", "1-2 2=3 2-4", "ketone:2,3"},
        {"propene", "C C C", "1-2 2=3", "alkene:2,3"},
        {"acetonitrile", "C C N", "1-2 2#3", "nitrile:2,3"},
        {"diethyl ether", "C C O C C", "1-2 2-3 3-4 4-5", "ether:3"},
        {"the acetal of dimethoxymethane", "C O C O C", "1-2 2-3 3-4 4-5", "ether:2,3,4"},
        {"oxirane", "O C C", "1-2 2-3 3-1", "ether:1,2,3"},
        {"sulfonamide", "C S O O N", "1-2 2=3 2=4 2-5", "functional group:2,3,4,5"},
        {"phenol, Kekule", "C C C C C C O", "1=2 2-3 3=4 4-5 5=6 6-1 1-7", "phenol:7"},
        {"pyridine, aromatic bonds", "N C C C C C", "1:2 2:3 3:4 4:5 5:6 6:1", "aromatic nitrogen:1"},
        {"pyridine, Kekule", "N C C C C C", "1=2 2-3 3=4 4-5 5=6 6-1", "aromatic nitrogen:1"},
        {"pyrrole", "N C C C C", "1-2 2=3 3-4 4=5 5-1", "aromatic nitrogen:1"},
        {"cyclohexadiene: a conjugated diene is one group", "C C C C C C", "1=2 2-3 3=4 4-5 5-6 6-1",
         "alkene:1,2,3,4"},
        {"chlorobenzene", "C C C C C C Cl", "1=2 2-3 3=4 4-5 5=6 6-1 1-7", "halide:7"},
        {"nitromethane", "C N+ O O-", "1-2 2=3 2-4", "nitro:2,3,4"},
        {"methyl vinyl ketone merges", "C C O C C", "1-2 2=3 2-4 4=5", "ketone:2,3,4,5"},
        {"no heteroatom", "C C C", "1-2 2-3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile(c.atoms, c.bonds)));
        const std::vector<FunctionalGroupFinder::Group> found = FunctionalGroupFinder::Find(molecule);
        EXPECT_EQ(c.groups, described(found));

        // The catalogue's own call, which searches the rings itself, names
        // the same atom sets alike.
        std::vector<std::vector<int>> atomSets;
        // Only the atom lists are handed on, so the names have to be worked out again from them
        // and cannot simply be copied.
        for (const FunctionalGroupFinder::Group& group : found) {
            atomSets.push_back(group.atoms);
        }
        std::vector<bool> aromatic;
        for (int atom = 0; atom < molecule.GetNumAtoms(); ++atom) {
            // One flag per atom, in index order, so that aromatic[i] describes atom i.
            aromatic.push_back(molecule.IsAromaticAtom(atom));
        }
        MoleculeReadingOf<CMolecule> reading(molecule);
        const std::vector<CString> names = FunctionalGroupCatalogue::NameGroups(reading, atomSets, aromatic);
        // Names are matched to groups by position, so equal lengths are required before names[g]
        // is read.
        ASSERT_EQ(found.size(), names.size());
        for (size_t g = 0; g < found.size(); ++g) {
            EXPECT_EQ(found[g].name, names[g]);
        }
    }
}

std::vector<std::string> offered(CMolecule& molecule, const std::vector<int>& selected, bool showAll)
{
    // The test calls this repeatedly on one molecule; without clearing, atoms from the previous
    // call would stay selected and widen the answer.
    molecule.ClearAllAtomSelections();
    for (int atom : selected) {
        molecule.SetAtomSelection(atom, true);
    }
    Array<CString> names;
    FunctionalGroupFinder::ForSelection(molecule, names, showAll);
    std::vector<std::string> out;
    for (int i = 0; i < names.GetSize(); ++i) {
        out.push_back(names[i].str());
    }
    return out;
}

TEST(FunctionalGroupFinder, OffersTheGroupsASelectionHoldsOrLiesIn)
{
    // 4-hydroxybutan-2-one: a ketone (C2, O3) and an alcohol (O6) on one chain.
    CMolecule molecule;
    // Counted from 0, the ketone is {1, 2} and the alcohol is {5}.
    ASSERT_TRUE(molecule.ParseLines(kelvane::test::compactMolfile("C C O C C O", "1-2 2=3 2-4 4-5 5-6")));
    using Names = std::vector<std::string>;
    EXPECT_EQ(Names{"ketone"}, offered(molecule, {0, 1, 2}, false));
    // The oxygen alone lies inside the ketone, so part of a group is enough; in the line above,
    // the selection holds the whole group and a methyl carbon besides.
    EXPECT_EQ(Names{"ketone"}, offered(molecule, {2}, false));
    EXPECT_EQ(Names{"alcohol"}, offered(molecule, {4, 5}, false));
    // The inner parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ((Names{"ketone", "alcohol"}), offered(molecule, {0, 1, 2, 3, 4, 5}, false));
    // Index 3 is a chain carbon that belongs to neither group.
    EXPECT_EQ(Names{}, offered(molecule, {3}, false));
    EXPECT_EQ(Names{}, offered(molecule, {}, false));
    // Show-all disregards the empty selection but still lists only the groups this molecule has,
    // unlike the catalogue's ForSelection, which then offers every name it knows.
    EXPECT_EQ((Names{"ketone", "alcohol"}), offered(molecule, {}, true));
}

// --- Against RDKit's IFG contribution ----------------------------------------------

std::string atomSets(const std::vector<FunctionalGroupFinder::Group>& groups)
{
    std::string text;
    for (const FunctionalGroupFinder::Group& group : groups) {
        text += text.empty() ? "" : ";";
        for (size_t i = 0; i < group.atoms.size(); ++i) {
            // Indices stay counted from 0 and names are left out, to match the text in the table:
            // the acid group of "C C O O" reads "1,2,3" here, where described() writes "carboxylic
            // acid:2,3,4".
            text += (i == 0 ? "" : ",") + std::to_string(group.atoms[i]);
        }
    }
    return text;
}

// Aromaticity models differ at the edges (which rings of a fused system
// count, exocyclic double bonds, charged rings), so a few records may
// disagree; each is listed.
TEST(FunctionalGroupFinder, AgreesWithRdkitsIfgOnAtLeast98PercentOfTheRdkitSdRecords)
{
    const std::vector<kelvane::test::CorpusRecord> records = kelvane::test::loadSdCorpus();
    if (records.empty()) {
        GTEST_SKIP() << "rdkit-data is not installed (" << kelvane::test::sdCorpusRoot() << ")";
    }
    const kelvane::test::RecordTable expected =
        kelvane::test::loadRecordTable(KELVANE_SOURCE_DIR "/tests/data/rdkit-ifg-groups.tsv");
    int compared = 0;
    int agreed = 0;
    for (const kelvane::test::CorpusRecord& record : records) {
        // The table is keyed by file and record index. A record without an entry is passed over
        // and counts neither as compared nor as agreed.
        const auto found = expected.find({record.file, record.index});
        if (found == expected.end()) {
            continue;
        }
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(record.text));
        const std::string mine = atomSets(FunctionalGroupFinder::Find(molecule));
        ++compared;
        // The comparison is by text, so the same atoms listed in another order would count as a
        // difference.
        if (mine == found->second) {
            ++agreed;
        } else {
            // A difference is printed but does not fail the test; only the total at the end
            // decides.
            std::cout << "  differs: " << record.file << " record " << record.index << "\n    IFG  " << found->second
                      << "\n    here " << mine << "\n";
        }
    }
    // Each table entry must have met its record. An entry whose record is gone from the corpus
    // leaves compared too small, and the percentage would then rest on fewer records than
    // intended.
    ASSERT_EQ(static_cast<int>(expected.size()), compared) << "tests/data/rdkit-ifg-groups.tsv is out of date";
    std::cout << "  " << agreed << " of " << compared << " records agree\n";
    // Whole-number form of agreed / compared >= 0.98, free of rounding: of 200 records, 196 pass
    // (19600 >= 19600) and 195 do not (19500).
    EXPECT_GE(agreed * 100, compared * 98);
}

}  // namespace
