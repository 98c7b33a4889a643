// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "tests/support/MolfileBuilder.h"
#include "tests/support/SdCorpus.h"

using kelvane::test::AtomLine;
using kelvane::test::BondLine;
using kelvane::test::molfileText;

namespace {

struct HydrogenCase {
    const char* name;
    std::vector<AtomLine> atoms;
    std::vector<BondLine> bonds;
    std::vector<std::string> propertyLines;
    std::vector<int> hydrogens;
};

// Charge codes of the atom line.
const int kPlus = 3;
const int kMinus = 5;

const std::vector<BondLine> kBenzeneAromatic = {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}};

const HydrogenCase kCases[] = {
    {"ethanol", {{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}}, {}, {3, 2, 1}},
    {"chloromethane", {{"C"}, {"Cl"}}, {{1, 2, 1}}, {}, {3, 0}},
    {"ammonia", {{"N"}}, {}, {}, {3}},
    {"every element with a valence model",
     {{"B"}, {"C"}, {"N"}, {"O"}, {"F"}, {"P"}, {"S"}, {"Cl"}, {"Br"}, {"I"}},
     {},
     {},
     {3, 4, 3, 2, 1, 3, 2, 1, 1, 1}},
    {"ammonium", {{"N", 0, 0, kPlus}}, {}, {}, {4}},
    {"alkoxide oxygen", {{"C"}, {"O", 0, 0, kMinus}}, {{1, 2, 1}}, {}, {3, 0}},
    {"hydronium through M  CHG", {{"O"}}, {}, {"M  CHG  1   1   1"}, {3}},
    // Carbon loses a hydrogen for either sign, boron gains one as borate.
    {"methyl cation and anion", {{"C", 0, 0, kPlus}, {"C", 0, 0, kMinus}}, {}, {}, {3, 3}},
    {"borohydride and borenium", {{"B", 0, 0, kMinus}, {"B", 0, 0, kPlus}}, {}, {}, {4, 2}},
    {"doubly charged carbon", {{"C"}}, {}, {"M  CHG  1   1  -2"}, {2}},
    // Radicals: a doublet takes one hydrogen, a singlet or triplet two.
    {"methyl radical", {{"C"}}, {}, {"M  RAD  1   1   2"}, {3}},
    {"singlet and triplet carbenes", {{"C"}, {"C"}}, {}, {"M  RAD  2   1   1   2   3"}, {2, 2}},
    {"radical value without electrons", {{"C"}}, {}, {"M  RAD  1   1   4"}, {4}},
    {"hydroxyl radical", {{"O"}}, {}, {"M  RAD  1   1   2"}, {1}},
    // A written valence is the total, already net of the charge and radical.
    {"nitro group with written valences",
     {{"C", 0, 0, 0, 0}, {"N", 0, 0, kPlus, 4}, {"O"}, {"O", 0, 0, kMinus, 1}},
     {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}},
     {},
     {3, 0, 0, 0}},
    {"written valence with M  CHG", {{"N", 0, 0, 0, 4}}, {}, {"M  CHG  1   1   1"}, {4}},
    {"written valence 15 means zero", {{"C", 0, 0, 0, 15}}, {}, {}, {0}},
    {"written valence and a radical", {{"C", 0, 0, 0, 3}}, {}, {"M  RAD  1   1   2"}, {3}},
    {"written valence, radical and charge", {{"C", 0, 0, 0, 2}}, {}, {"M  RAD  1   1   2", "M  CHG  1   1   1"},
     {2}},
    {"written valence on any element", {{"S", 0, 0, 0, 6}, {"O"}}, {{1, 2, 2}}, {}, {4, 0}},
    {"the largest written valence", {{"C", 0, 0, 0, 999}, {"O"}}, {{1, 2, 1}}, {}, {998, 1}},
    {"benzene with aromatic bonds", {{"C"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}}, kBenzeneAromatic, {},
     {1, 1, 1, 1, 1, 1}},
    {"explicit hydrogen", {{"C"}, {"H"}}, {{1, 2, 1}}, {}, {3, 0}},
    // More bonds than the valence allows give no hydrogens, never fewer.
    {"over-bonded carbon", {{"C"}, {"F"}, {"F"}, {"F"}, {"F"}, {"F"}},
     {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 6, 1}}, {}, {0, 0, 0, 0, 0, 0}},
    {"half bond orders round down", {{"N"}, {"C"}}, {{1, 2, 4}}, {}, {1, 2}},
    {"metals and unknown symbols keep their count", {{"Na"}, {"Xx"}, {"He"}}, {}, {}, {0, 0, 0}},
};

}  // namespace

TEST(CalcHydrogens, GivesEachAtomItsValenceMinusBondsChargeAndRadical)
{
    for (const HydrogenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(molfileText(c.atoms, c.bonds, c.propertyLines)));
        ASSERT_EQ(molecule.GetNumAtoms(), static_cast<int>(c.hydrogens.size()));
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            EXPECT_EQ(molecule.GetAtomAt(i).GetNumHydrogens(), c.hydrogens[static_cast<size_t>(i)])
                << "atom " << i + 1 << " " << molecule.GetAtomAt(i).GetId().str();
        }
    }
}

namespace {

// Each atom's hydrogens as RDKit reads them, from the record's data item
// <rdkit_hydrogens>.
std::vector<int> rdkitHydrogens(const std::string& record)
{
    const std::string item = "> <rdkit_hydrogens>\n";
    const size_t at = record.find(item);
    std::string line;
    if (at != std::string::npos) {
        std::istringstream rest(record.substr(at + item.size()));
        std::getline(rest, line);
    }
    std::istringstream counts(line);
    std::vector<int> hydrogens;
    for (int h; counts >> h;) {
        hydrogens.push_back(h);
    }
    return hydrogens;
}

}  // namespace

TEST(CalcHydrogens, RadicalsAndIonsWrittenByRdkitGetRdkitsHydrogens)
{
    // RDKit writes each of these atoms' total valence beside its "M  RAD" or
    // "M  CHG" entry.
    std::vector<kelvane::test::CorpusRecord> records;
    for (const kelvane::test::CorpusRecord& record : kelvane::test::loadSdCorpus(KELVANE_SOURCE_DIR "/tests/data")) {
        if (record.file == "rdkit-radicals-and-ions.sdf") {
            records.push_back(record);
        }
    }
    ASSERT_EQ(records.size(), 11u);
    for (const kelvane::test::CorpusRecord& record : records) {
        const std::string text = record.text.str();
        SCOPED_TRACE(text.substr(0, text.find('\n')));
        const std::vector<int> hydrogens = rdkitHydrogens(text);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(record.text));
        ASSERT_EQ(molecule.GetNumAtoms(), static_cast<int>(hydrogens.size()));
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            EXPECT_EQ(molecule.GetAtomAt(i).GetNumHydrogens(), hydrogens[static_cast<size_t>(i)])
                << "atom " << i + 1 << " " << molecule.GetAtomAt(i).GetId().str();
        }
    }
}
