// SPDX-License-Identifier: BSD-3-Clause
// Formulas, weights and hydrogens of isotopes, the heavier main-group
// elements, aromatic bonds, radicals and query bonds, against RDKit's
// reading of the same molfiles (tests/data/chemistry, derived once by
// scripts/derive-chemistry-expectations.py), and of every record of the SD
// files that rdkit-data ships.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chemistry/IsotopeMasses.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/chemistry/RdkitTable.h"
#include "tests/support/MolfileBuilder.h"
#include "tests/support/SdCorpus.h"

using kelvane::test::CorpusRecord;
using kelvane::test::RdkitReading;

namespace {

// RDKit's average weights use five-figure atomic weights, the library's
// table four (C 12.01 for 12.011).
constexpr double kWeightTolerance = 0.06;

// Compares formulas, weights, hydrogens per atom and isotope masses with tables derived from
// RDKit. The two record tests each load a corpus, find the row of each record by file and index,
// and hand both to expectRdkitReading, which parses the molfile and does the comparing. The
// remaining tests build small graphs for the valence rules, or walk the isotope table row by row.
// Corpus and table must have the same size, or the record tests stop at once.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The SD records and molfiles of tests/data/chemistry, as RDKit's table
// names them.
std::vector<CorpusRecord> chemistryCases()
{
    const std::string folder = KELVANE_SOURCE_DIR "/tests/data/chemistry";
    std::vector<CorpusRecord> records = kelvane::test::loadSdCorpus(folder);
    // These two are plain molfiles, added by hand with index 0. The table has to name them by the
    // same file name and index, or the lookup fails.
    for (const char* name : {"13c-methane.mol", "d2o.mol"}) {
        records.push_back({name, 0, CString(readFile(folder + "/" + name))});
    }
    return records;
}

void expectRdkitReading(const CorpusRecord& record, const RdkitReading& rdkit)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    // A failed assertion returns from this helper only, so the caller's loop still goes on to the
    // next record.
    ASSERT_TRUE(molecule.ParseLines(record.text));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(molecule.GetHillFormula(), rdkit.hillFormula.c_str());
    EXPECT_NEAR(molecule.GetMolWt(), rdkit.weight, kWeightTolerance);
    // A "-" in the table means that there are no hydrogen counts to compare. Formula and weight
    // are checked all the same.
    if (rdkit.hydrogens != "-") {
        EXPECT_EQ(kelvane::test::hydrogensPerAtom(molecule), rdkit.hydrogens);
    }
}

}  // namespace

TEST(ChemistryCases, FormulaWeightAndHydrogensAgreeWithRdkit)
{
    const kelvane::test::RdkitTable rdkit =
        kelvane::test::loadRdkitTable(KELVANE_SOURCE_DIR "/tests/data/chemistry/rdkit-chemistry.tsv");
    const std::vector<CorpusRecord> records = chemistryCases();
    // The loop below finds a row for each record, but would not notice rows without a record.
    // Equal sizes cover that side.
    ASSERT_EQ(records.size(), rdkit.size()) << "rdkit-chemistry.tsv is out of date";
    for (const CorpusRecord& record : records) {
        SCOPED_TRACE(record.file + " record " + std::to_string(record.index));
        const auto found = rdkit.find({record.file, record.index});
        ASSERT_NE(found, rdkit.end());
        ASSERT_TRUE(found->second.readable);
        // RDKit gives query bonds (types 5 to 8) no valence at all; see
        // QueryBondsCountAsSingleBonds.
        if (record.file == "bondtypes.sdf" && record.index >= 4) {
            continue;
        }
        expectRdkitReading(record, found->second);
    }
}

TEST(ChemistryCases, QueryBondsCountAsSingleBonds)
{
    for (int type = 5; type <= 8; ++type) {
        SCOPED_TRACE(type);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(kelvane::test::graphMolfile({"C", "C"}, {{1, 2, type}})));
        // Each carbon spends one valence on the query bond and fills the other three with
        // hydrogen, hence C2H6.
        EXPECT_EQ(molecule.GetFormula(), "C2H6");
        // Counting as a single bond must not rewrite the stored order, which stays 5 to 8.
        EXPECT_EQ(molecule.GetBondAt(0).GetOrder(), type);
    }
}

TEST(ChemistryCases, HeavierMainGroupElementsTakeTheirNextValence)
{
    struct Case {
        const char* name;
        std::vector<std::string> symbols;
        std::vector<kelvane::test::BondLine> bonds;
        const char* formula;
    };
    // The expected hydrogens include those of the neighbours. For sulfur with three single bonds,
    // two methyls give 6 and the hydroxyl 1, so the eighth in SC2H8O is sulfur's own, which takes
    // it from three bonds to a valence of four. Trimethylstannane works the same way, with 9 from
    // its methyls and 1 on tin. In CuCH3 all three belong to the carbon.
    const Case cases[] = {
        {"germane", {"Ge"}, {}, "GeH4"},
        // Two bonds fill tin's lowest valence; a third takes it to four.
        {"dimethylstannylene", {"Sn", "C", "C"}, {{1, 2, 1}, {1, 3, 1}}, "SnC2H6"},
        {"trimethylstannane", {"Sn", "C", "C", "C"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, "SnC3H10"},
        {"sulfur with three single bonds", {"S", "C", "C", "O"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, "SC2H8O"},
        {"a metal gets none", {"Cu", "C"}, {{1, 2, 1}}, "CuCH3"},
        {"bismuthine", {"Bi"}, {}, "BiH3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(kelvane::test::graphMolfile(c.symbols, c.bonds)));
        EXPECT_EQ(molecule.GetFormula(), c.formula);
    }
}

TEST(ChemistryCases, RdkitDataRecordsHaveRdkitsHillFormulaAndWeight)
{
    const std::vector<CorpusRecord> records = kelvane::test::loadSdCorpus();
    // Has to come before the size check, which would otherwise report a missing package as an
    // outdated table.
    if (records.empty()) {
        GTEST_SKIP() << "rdkit-data is not installed (" << kelvane::test::sdCorpusRoot() << ")";
    }
    const kelvane::test::RdkitTable rdkit =
        kelvane::test::loadRdkitTable(KELVANE_SOURCE_DIR "/tests/data/rdkit-sd-chemistry.tsv");
    ASSERT_EQ(records.size(), rdkit.size()) << "rdkit-sd-chemistry.tsv is out of date";
    for (const CorpusRecord& record : records) {
        SCOPED_TRACE(record.file + " record " + std::to_string(record.index));
        const auto found = rdkit.find({record.file, record.index});
        ASSERT_NE(found, rdkit.end());
        ASSERT_TRUE(found->second.readable);
        expectRdkitReading(record, found->second);
    }
}

TEST(ChemistryCases, IsotopeMassesAgreeWithRdkit)
{
    std::ifstream in(KELVANE_SOURCE_DIR "/tests/data/rdkit-isotope-masses.tsv");
    int compared = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and '#' comments are no rows and must stay out of the count.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int atomicNumber = 0;
        int massNumber = 0;
        double mass = 0.0;
        fields >> atomicNumber >> massNumber >> mass;
        // RDKit's masses come from an earlier evaluation; the largest change
        // since is calcium-48's, 1.1e-5 u.
        EXPECT_NEAR(IsotopeMasses::GetMass(atomicNumber, massNumber), mass, 2e-5) << atomicNumber << "-" << massNumber;
        ++compared;
    }
    // Ties the number of rows to the size of the library's table, so an isotope added on one side
    // only is noticed. It also fails if the file could not be opened, since nothing was compared
    // then.
    EXPECT_EQ(compared, IsotopeMasses::s_isotopeCount);
}
