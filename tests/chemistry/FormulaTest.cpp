// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chemistry/PeriodicTable.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"

using kelvane::test::molfileText;

namespace {

// Checks the plain formula, the Hill formula and the weight of molecules against three sources:
// this table, sums from PeriodicTable, and the RDKit values stored with the example files. The
// helper expectFormula asks for each answer separately and again through GetFormulaSummary, and
// both ways must agree. The last test repeats one example on several threads at once.
struct FormulaCase {
    const char* name;
    CString molfile;
    const char* formula;
    const char* hillFormula;
    double weight;
};

const FormulaCase kCases[] = {
    {"ethanol", molfileText({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}}), "C2H6O", "C2H6O", 46.068},
    // Elements above neon come first, then hydrogen among the light ones.
    {"chloromethane", molfileText({{"C"}, {"Cl"}}, {{1, 2, 1}}), "ClCH3", "CH3Cl", 50.484},
    {"ammonia", molfileText({{"N"}}), "H3N", "H3N", 17.034},
    {"benzene with aromatic bonds",
     molfileText({{"C"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}},
                 {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}}),
     "C6H6", "C6H6", 78.108},
    // An explicit hydrogen counts once, and lowers its carbon's count.
    {"explicit hydrogen", molfileText({{"C"}, {"H"}}, {{1, 2, 1}}), "CH4", "CH4", 16.042},
    {"sodium chloride", molfileText({{"Na"}, {"Cl"}}, {{1, 2, 1}}), "ClNa", "ClNa", 58.44},
    {"carbon without hydrogen", molfileText({{"C"}, {"O"}}, {{1, 2, 3}}, {"M  CHG  2   1  -1   2   1"}), "CO", "CO",
     28.01},
    // Labelled atoms count under their element and weigh their isotope.
    {"deuterium oxide", molfileText({{"D"}, {"O"}, {"D"}}, {{1, 2, 1}, {2, 3, 1}}), "H2O", "H2O",
     16.0 + 2 * 2.01410177812},
    {"carbon-13 methane", molfileText({{"C"}}, {}, {"M  ISO  1   1  13"}), "CH4", "CH4", 13.00335483507 + 4 * 1.008},
    {"an isotope without a listed mass weighs its mass number", molfileText({{"C"}}, {}, {"M  ISO  1   1  20"}),
     "CH4", "CH4", 20.0 + 4 * 1.008},
    // Symbols without a row go with the light elements and weigh nothing.
    {"unknown symbol", molfileText({{"C"}, {"R"}, {"Zn"}}, {{1, 2, 1}, {1, 3, 1}}), "ZnCH2R", "CH2RZn", 79.416},
};

void expectFormula(CMolecule& molecule, const char* formula, const char* hillFormula, double weight)
{
    EXPECT_EQ(molecule.GetFormula(), formula);
    EXPECT_EQ(molecule.GetHillFormula(), hillFormula);
    // The expected weights are decimal literals or sums taken in another order, so they may differ
    // in the last bits.
    EXPECT_NEAR(molecule.GetMolWt(), weight, 1e-9);
    // The summary counts once and must give exactly the same three answers.
    const MolecularFormula::Summary summary = molecule.GetFormulaSummary();
    EXPECT_EQ(summary.formula, formula);
    EXPECT_EQ(summary.hillFormula, hillFormula);
    // Compared exactly, unlike the weight above, because both values must come from the same
    // additions in the same order.
    EXPECT_EQ(summary.weight, molecule.GetMolWt());
}

}  // namespace

TEST(Formula, CountsAtomsAndImplicitHydrogens)
{
    for (const FormulaCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(c.molfile));
        expectFormula(molecule, c.formula, c.hillFormula, c.weight);
    }
}

TEST(Formula, EmptyMoleculeHasNoFormulaAndNoWeight)
{
    CMolecule molecule;
    // Nothing has been parsed, so this covers a molecule in its initial state.
    expectFormula(molecule, "", "", 0.0);
}

TEST(Formula, WeightAddsInSymbolOrderLikeThePeriodicTable)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(molfileText({{"C"}, {"Cl"}}, {{1, 2, 1}})));
    Hash<CString, int> counts;
    counts["C"] = 1;
    counts["Cl"] = 1;
    counts["H"] = 3;
    // Exact on purpose. Floating-point sums depend on the order of their terms, so adding up in
    // atom order could differ from the table's result in the last bit.
    EXPECT_EQ(molecule.GetMolWt(), PeriodicTable::GetWeight(counts));
}

TEST(Formula, HydrogenCountsSetByTheHostCountInTheWeightOnlyWhenNegative)
{
    // A negative count is left out of the formula but subtracted in the weight.
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(molfileText({{"Na"}})));
    // The count of -1 takes one hydrogen off the weight, 22.99 - 1.008 = 21.982, while the formula
    // stays "Na".
    molecule.GetAtomAt(0).SetNumHydrogens(-1);
    expectFormula(molecule, "Na", "Na", 22.99 - 1.008);
}

namespace {

struct Example {
    std::string file;
    std::string formula;
    std::string hillFormula;
    double rdkitWeight;
};

// Reads one example per line and skips blank and '#' lines. A file that can't be opened gives an
// empty list, which the caller's minimum of six examples catches.
std::vector<Example> loadExpectations()
{
    std::vector<Example> examples;
    std::ifstream in(KELVANE_SOURCE_DIR "/examples/expectations.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Example example;
        // Extraction splits at white space, so no field can be empty or contain a blank.
        fields >> example.file >> example.formula >> example.hillFormula >> example.rdkitWeight;
        examples.push_back(example);
    }
    return examples;
}

CString readFile(const std::string& path)
{
    // Binary mode hands the line ends to the parser exactly as they are stored.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return CString(text.str());
}

// The weight of a Hill formula's counts with the table's atomic weights.
double weightOf(const std::string& hillFormula)
{
    Hash<CString, int> counts;
    // The header has no increment because the digit loop inside moves i to the start of the next
    // symbol. "C27H46O" gives C 27, H 46 and O 1.
    for (size_t i = 0; i < hillFormula.size();) {
        size_t end = i + 1;
        // Lowercase letters continue a symbol, which keeps "Cl" from being read as carbon. The
        // cast is needed because std::islower is undefined for negative char values.
        while (end < hillFormula.size() && std::islower(static_cast<unsigned char>(hillFormula[end]))) {
            ++end;
        }
        const std::string symbol = hillFormula.substr(i, end - i);
        int count = 0;
        for (i = end; i < hillFormula.size() && std::isdigit(static_cast<unsigned char>(hillFormula[i])); ++i) {
            count = count * 10 + (hillFormula[i] - '0');
        }
        // A count of zero means that no digits followed the symbol, which stands for one atom.
        counts[symbol.c_str()] += count ? count : 1;
    }
    return PeriodicTable::GetWeight(counts);
}

}  // namespace

TEST(Formula, ExamplesGiveRdkitsFormulasAndWeights)
{
    const std::vector<Example> examples = loadExpectations();
    ASSERT_GE(examples.size(), 6u);
    for (const Example& example : examples) {
        SCOPED_TRACE(example.file);
        RecordingMessageBox messages;
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(readFile(KELVANE_SOURCE_DIR "/examples/" + example.file)));
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_EQ(molecule.GetFormula(), example.formula.c_str());
        EXPECT_EQ(molecule.GetHillFormula(), example.hillFormula.c_str());
        // Both sides use the same atomic weights, so only rounding may separate them. The check
        // against RDKit needs a relative margin instead, 0.04 for a weight of 400.
        EXPECT_NEAR(molecule.GetMolWt(), weightOf(example.hillFormula), 1e-9);
        // The table's atomic weights are rounder than RDKit's; 0.01 % apart.
        EXPECT_NEAR(molecule.GetMolWt(), example.rdkitWeight, example.rdkitWeight * 1e-4);
    }
}

TEST(Formula, MoleculesOnDifferentThreadsGiveTheSameResults)
{
    const CString text = readFile(KELVANE_SOURCE_DIR "/examples/cholesterol.mol");
    // One slot per thread, all created before the first thread starts. No two threads write to the
    // same string and the vector never moves its elements.
    std::vector<std::string> formulas(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < formulas.size(); ++t) {
        // The index is captured by value because the loop changes t while the threads run. The
        // molfile text is shared by reference and only read.
        threads.emplace_back([&formulas, &text, t] {
            for (int round = 0; round < 50; ++round) {
                CMolecule molecule;
                molecule.ParseLines(text);
                // Each round overwrites the one before, so the check below sees the last of the
                // 50.
                formulas[t] = molecule.GetHillFormula().str();
            }
        });
    }
    // The results may be read only after all threads have finished, and destroying a std::thread
    // that was not joined would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& formula : formulas) {
        EXPECT_EQ(formula, "C27H46O");
    }
}
