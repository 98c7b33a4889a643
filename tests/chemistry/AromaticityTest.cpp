// SPDX-License-Identifier: BSD-3-Clause
// Aromatic atoms and bonds by Hueckel's rule, against RDKit's default
// aromaticity on the same molfiles.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "molecule/CMolecule.h"
#include "tests/chemistry/RdkitTable.h"
#include "tests/support/MolfileBuilder.h"
#include "tests/support/SdCorpus.h"

using kelvane::test::aromaticFlags;
using kelvane::test::graphMolfile;

namespace {

// Reads molfiles into a CMolecule, turns its aromatic atoms and bonds into two strings of flags
// through aromaticFlags, and compares those strings with expected ones. The first test takes its
// expectations from the table written out here. The other two look each corpus record up in an
// RDKit table by file and index. The small chemistry set must match record by record, while the
// larger rdkit-data set only has to reach a share of agreeing records.
struct AromaticCase {
    const char* name;
    CString molfile;
    // One character per atom in molfile order, '1' for aromatic and '0' for not.
    const char* atoms;
    // One character per bond line in molfile order. A bond that reaches no atom still takes its
    // place, so eight bond lines need eight characters.
    const char* bonds;
};

// The flags follow from the electrons of each ring. Pyrrole's two double bonds bring four and its
// nitrogen's lone pair two, which makes 4 * 1 + 2 = 6. In cyclohexadiene atoms 5 and 6 have no
// double bond, so the ring is not conjugated all round and everything stays '0'. In biphenyl the
// seventh bond, 1 to 7, is the single '0' among the thirteen bond flags.
const AromaticCase kCases[] = {
    {"benzene in Kekule form",
     graphMolfile({"C", "C", "C", "C", "C", "C"}, {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}}),
     "111111", "111111"},
    {"toluene's methyl stays out",
     graphMolfile({"C", "C", "C", "C", "C", "C", "C"},
                  {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}, {1, 7, 1}}),
     "1111110", "1111110"},
    {"cyclohexadiene",
     graphMolfile({"C", "C", "C", "C", "C", "C"}, {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}}),
     "000000", "000000"},
    {"pyrrole with its NH",
     graphMolfile({"N", "C", "C", "C", "C"}, {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 1, 1}}), "11111",
     "11111"},
    // Two rings that each stand alone, joined by a bond in no ring.
    {"biphenyl",
     graphMolfile({"C", "C", "C", "C", "C", "C", "C", "C", "C", "C", "C", "C"},
                  {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}, {1, 7, 1},
                   {7, 8, 2}, {8, 9, 1}, {9, 10, 2}, {10, 11, 1}, {11, 12, 2}, {12, 7, 1}}),
     "111111111111", "1111110111111"},
    // Four pi electrons.
    {"cyclobutadiene", graphMolfile({"C", "C", "C", "C"}, {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 1, 1}}), "0000",
     "0000"},
    {"a bond to itself and one to no atom change nothing",
     graphMolfile({"C", "C", "C", "C", "C", "C"},
                  {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 1, 1}, {2, 9, 1}}),
     "111111", "11111100"},
    // Five aromatic carbons have no Kekule form: aromatic as written.
    {"a system without a Kekule form",
     graphMolfile({"C", "C", "C", "C", "C"}, {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 1, 4}}), "11111",
     "11111"},
};

}  // namespace

TEST(Aromaticity, MarksRingsOfFourNPlusTwoElectrons)
{
    for (const AromaticCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(c.molfile));
        const auto [atoms, bonds] = aromaticFlags(molecule);
        EXPECT_EQ(atoms, c.atoms);
        EXPECT_EQ(bonds, c.bonds);
    }
    // A molecule that has read nothing has neither an atom 0 nor a bond -1. Both queries must
    // answer false for such an index.
    CMolecule molecule;
    EXPECT_FALSE(molecule.IsAromaticAtom(0));
    EXPECT_FALSE(molecule.IsAromaticBond(-1));
}

TEST(Aromaticity, AgreesWithRdkitOnTheChemistryCases)
{
    // Heteroaromatics, fused systems (naphthalene, azulene, pyrene,
    // caffeine) and rings in Kekule form that are not aromatic (tropone's
    // ring is, p-benzoquinone's and cyclooctatetraene's are not).
    const kelvane::test::RdkitTable rdkit =
        kelvane::test::loadRdkitTable(KELVANE_SOURCE_DIR "/tests/data/chemistry/rdkit-chemistry.tsv");
    // Counts only the records that get past the skips below, so that the floor at the end measures
    // real comparisons.
    int compared = 0;
    for (const kelvane::test::CorpusRecord& record :
         kelvane::test::loadSdCorpus(KELVANE_SOURCE_DIR "/tests/data/chemistry")) {
        const auto found = rdkit.find({record.file, record.index});
        // The iterator is dereferenced right after this, so a record without a row has to end the
        // test here.
        ASSERT_NE(found, rdkit.end()) << record.file << " " << record.index;
        // RDKit reads a pyrrole-type nitrogen written without its hydrogen
        // only once it is marked, and query bonds as no bonds at all.
        if (!found->second.readable || found->second.hydrogens == "-" || record.file == "bondtypes.sdf") {
            continue;
        }
        SCOPED_TRACE(record.file + " record " + std::to_string(record.index));
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(record.text));
        const auto [atoms, bonds] = aromaticFlags(molecule);
        EXPECT_EQ(atoms, found->second.aromaticAtoms);
        EXPECT_EQ(bonds, found->second.aromaticBonds);
        ++compared;
    }
    // Without this floor the test would also pass if the folder were empty or the skips took every
    // record. At least 31 records must have been compared.
    EXPECT_GT(compared, 30);
}

TEST(Aromaticity, AgreesWithRdkitOnTheRdkitDataRecords)
{
    const std::vector<kelvane::test::CorpusRecord> records = kelvane::test::loadSdCorpus();
    // This corpus comes from an installed package and not from the source tree, so its absence
    // skips the test instead of failing it.
    if (records.empty()) {
        GTEST_SKIP() << "rdkit-data is not installed (" << kelvane::test::sdCorpusRoot() << ")";
    }
    const kelvane::test::RdkitTable rdkit =
        kelvane::test::loadRdkitTable(KELVANE_SOURCE_DIR "/tests/data/rdkit-sd-chemistry.tsv");
    int agreeing = 0;
    int compared = 0;
    for (const kelvane::test::CorpusRecord& record : records) {
        const auto found = rdkit.find({record.file, record.index});
        ASSERT_NE(found, rdkit.end()) << record.file << " " << record.index;
        if (!found->second.readable) {
            continue;
        }
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(record.text));
        const auto flags = aromaticFlags(molecule);
        // Both strings must match in full. One differing atom or bond makes the whole record count
        // as disagreeing.
        const bool agrees = flags.first == found->second.aromaticAtoms && flags.second == found->second.aromaticBonds;
        if (!agrees) {
            // Only the atom strings are printed, so a record that differs just in its bonds shows
            // two equal lines here.
            std::printf("aromaticity differs: %s record %d\n  atoms %s\n  rdkit %s\n", record.file.c_str(),
                        record.index, flags.first.c_str(), found->second.aromaticAtoms.c_str());
        }
        // The bool adds 1 for agreement and 0 otherwise.
        agreeing += agrees;
        ++compared;
    }
    std::printf("aromatic atoms and bonds agree with RDKit on %d of %d records\n", agreeing, compared);
    // The integer division rounds the threshold down. With 250 compared records it is 24750 / 100
    // = 247, which leaves room for three that differ.
    EXPECT_GE(agreeing, compared * 99 / 100);
}
