// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chemistry/IsotopeMasses.h"
#include "chemistry/PeriodicTable.h"

TEST(PeriodicTable, LooksUpNumberWeightAndValenceBySymbol)
{
    const struct {
        const char* symbol;
        int number;
        double weight;
        int valence;
    } cases[] = {
        {"C", 6, 12.01, 4}, {"Cl", 17, 35.45, 1}, {"Hf", 72, 178.5, 2}, {"H", 1, 1.008, 1},
        {"Ga", 31, 69.72, 2}, {"In", 49, 114.8, 1}, {"Bi", 83, 209.0, 3}, {"Rn", 86, 222.0, 0},
        {"Pu", 94, 244.1, 2}, {"Yb", 70, 173.04, 2}, {"Lu", 71, 174.97, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodicTable::GetAtomicNumber(c.symbol), c.number) << c.symbol;
        EXPECT_EQ(PeriodicTable::GetAtomicWeight(c.symbol), c.weight) << c.symbol;
        EXPECT_EQ(PeriodicTable::GetValence(c.symbol), c.valence) << c.symbol;
    }
}

TEST(PeriodicTable, MatchesSymbolsExactlyAndKnowsNoMissingElement)
{
    for (const char* symbol : {"CL", "cl", "C ", " C", "", "Pm", "Po", "At", "Fr", "Ra", "Ac", "Am", "D", "R", "*"}) {
        EXPECT_EQ(PeriodicTable::GetAtomicNumber(symbol), 0) << "'" << symbol << "'";
        EXPECT_EQ(PeriodicTable::GetAtomicWeight(symbol), 0.0) << "'" << symbol << "'";
        EXPECT_EQ(PeriodicTable::GetValence(symbol), 0) << "'" << symbol << "'";
    }
}

TEST(PeriodicTable, HoldsTheElementsUpToPlutoniumWithoutTheUnstableGaps)
{
    // The symbols of elements 1 to 94 in order, with those the table leaves
    // out in brackets.
    const std::string all =
        "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr "
        "Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd [Pm] Sm Eu Gd Tb Dy Ho Er Tm "
        "Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi [Po] [At] Rn [Fr] [Ra] [Ac] Th Pa U Np Pu";
    std::istringstream symbols(all);
    std::string symbol;
    int number = 0;
    int row = 0;
    while (symbols >> symbol) {
        ++number;
        if (symbol[0] == '[') {
            continue;
        }
        ASSERT_LT(row, PeriodicTable::s_elementCount);
        const PeriodicTable::Element& element = PeriodicTable::s_elements[row++];
        EXPECT_EQ(element.symbol, symbol);
        EXPECT_EQ(element.atomicNumber, number) << symbol;
        EXPECT_EQ(PeriodicTable::GetAtomicNumber(symbol.c_str()), number) << symbol;
    }
    EXPECT_EQ(row, 88);
    EXPECT_EQ(PeriodicTable::s_elementCount, 88);
}

TEST(PeriodicTable, KeepsTheTablesOwnNames)
{
    std::set<std::string> names;
    for (const PeriodicTable::Element& element : PeriodicTable::s_elements) {
        names.insert(element.name);
    }
    EXPECT_EQ(names.size(), 88u);
    for (const char* name : {"Aluminum", "Cesium", "Sulfur", "Hydrogen", "Plutonium"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST(PeriodicTable, WeighsCountsInSymbolOrder)
{
    Hash<CString, int> none;
    EXPECT_EQ(PeriodicTable::GetWeight(none), 0.0);

    Hash<CString, int> ethanol;
    ethanol["O"] = 1;
    ethanol["C"] = 2;
    ethanol["H"] = 6;
    ethanol["Xx"] = 5;  // no row: weighs nothing
    const double expected = 16.0 * 1 + (1.008 * 6 + (12.01 * 2 + 0.0));
    EXPECT_EQ(PeriodicTable::GetWeight(ethanol), expected);
    EXPECT_NEAR(PeriodicTable::GetWeight(ethanol), 46.068, 1e-9);
}

TEST(PeriodicTable, ConcurrentLookupsAllSeeTheWholeTable)
{
    std::vector<std::thread> threads;
    std::vector<int> sums(8, 0);
    for (size_t t = 0; t < sums.size(); ++t) {
        threads.emplace_back([&sums, t] {
            for (const PeriodicTable::Element& element : PeriodicTable::s_elements) {
                sums[t] += PeriodicTable::GetAtomicNumber(element.symbol) == element.atomicNumber;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int sum : sums) {
        EXPECT_EQ(sum, 88);
    }
}

TEST(IsotopeMasses, ListsEachIsotopeOnceInAscendingOrder)
{
    for (int i = 1; i < IsotopeMasses::s_isotopeCount; ++i) {
        const IsotopeMasses::Isotope& before = IsotopeMasses::s_isotopes[i - 1];
        const IsotopeMasses::Isotope& after = IsotopeMasses::s_isotopes[i];
        EXPECT_TRUE(before.atomicNumber < after.atomicNumber ||
                    (before.atomicNumber == after.atomicNumber && before.massNumber < after.massNumber))
            << after.atomicNumber << "-" << after.massNumber;
    }
}

TEST(IsotopeMasses, EveryElementHasItsMostAbundantIsotopeListed)
{
    for (const PeriodicTable::Element& element : PeriodicTable::s_elements) {
        SCOPED_TRACE(element.symbol);
        const int massNumber = IsotopeMasses::GetMostAbundantMassNumber(element.atomicNumber);
        ASSERT_GT(massNumber, 0);
        const IsotopeMasses::Isotope* end = IsotopeMasses::s_isotopes + IsotopeMasses::s_isotopeCount;
        const IsotopeMasses::Isotope* listed =
            std::find_if(IsotopeMasses::s_isotopes, end, [&](const IsotopeMasses::Isotope& isotope) {
                return isotope.atomicNumber == element.atomicNumber && isotope.massNumber == massNumber;
            });
        ASSERT_NE(listed, end) << massNumber;
        EXPECT_EQ(IsotopeMasses::GetMass(element.atomicNumber, massNumber), listed->mass);
        EXPECT_NEAR(listed->mass, massNumber, 0.1);
    }
}

TEST(IsotopeMasses, EdgesOfTheTable)
{
    EXPECT_EQ(IsotopeMasses::GetMass(6, 13), 13.00335483507);
    EXPECT_EQ(IsotopeMasses::GetMass(6, 20), 20.0);
    EXPECT_EQ(IsotopeMasses::GetMass(0, 12), 0.0);
    EXPECT_EQ(IsotopeMasses::GetMass(61, 145), 0.0);
    EXPECT_EQ(IsotopeMasses::GetMass(6, 0), 0.0);
    EXPECT_EQ(IsotopeMasses::GetMostAbundantMassNumber(95), 0);
    EXPECT_EQ(IsotopeMasses::GetMostAbundantMassNumber(-1), 0);
}
