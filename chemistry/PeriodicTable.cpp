// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/PeriodicTable.h"

#include "chemistry/ElementIndex.h"

namespace kelvane {

// clang-format off
const PeriodicTable::Element PeriodicTable::s_elements[PeriodicTable::s_elementCount] = {
    {1, "Hydrogen", "H", 1.008, 1},
    {2, "Helium", "He", 4.003, 0},
    {3, "Lithium", "Li", 6.941, 1},
    {4, "Beryllium", "Be", 9.012, 2},
    {5, "Boron", "B", 10.81, 3},
    {6, "Carbon", "C", 12.01, 4},
    {7, "Nitrogen", "N", 14.01, 3},
    {8, "Oxygen", "O", 16.0, 2},
    {9, "Fluorine", "F", 19.0, 1},
    {10, "Neon", "Ne", 20.18, 0},
    {11, "Sodium", "Na", 22.99, 1},
    {12, "Magnesium", "Mg", 24.31, 2},
    {13, "Aluminum", "Al", 26.98, 3},
    {14, "Silicon", "Si", 28.09, 4},
    {15, "Phosphorus", "P", 30.97, 3},
    {16, "Sulfur", "S", 32.07, 2},
    {17, "Chlorine", "Cl", 35.45, 1},
    {18, "Argon", "Ar", 39.95, 0},
    {19, "Potassium", "K", 39.1, 1},
    {20, "Calcium", "Ca", 40.08, 2},
    {21, "Scandium", "Sc", 44.96, 2},
    {22, "Titanium", "Ti", 47.88, 2},
    {23, "Vanadium", "V", 50.94, 2},
    {24, "Chromium", "Cr", 52.0, 2},
    {25, "Manganese", "Mn", 54.94, 2},
    {26, "Iron", "Fe", 55.85, 2},
    {27, "Cobalt", "Co", 58.93, 2},
    {28, "Nickel", "Ni", 58.69, 2},
    {29, "Copper", "Cu", 63.55, 2},
    {30, "Zinc", "Zn", 65.39, 2},
    {31, "Gallium", "Ga", 69.72, 2},
    {32, "Germanium", "Ge", 72.61, 2},
    {33, "Arsenic", "As", 74.92, 3},
    {34, "Selenium", "Se", 78.96, 2},
    {35, "Bromine", "Br", 79.9, 1},
    {36, "Krypton", "Kr", 83.8, 0},
    {37, "Rubidium", "Rb", 85.47, 1},
    {38, "Strontium", "Sr", 87.62, 2},
    {39, "Yttrium", "Y", 88.91, 2},
    {40, "Zirconium", "Zr", 91.22, 2},
    {41, "Niobium", "Nb", 92.91, 2},
    {42, "Molybdenum", "Mo", 95.94, 2},
    {43, "Technetium", "Tc", 98.91, 2},
    {44, "Ruthenium", "Ru", 101.1, 2},
    {45, "Rhodium", "Rh", 102.9, 2},
    {46, "Palladium", "Pd", 106.4, 2},
    {47, "Silver", "Ag", 107.9, 2},
    {48, "Cadmium", "Cd", 112.4, 2},
    {49, "Indium", "In", 114.8, 1},
    {50, "Tin", "Sn", 118.7, 2},
    {51, "Antimony", "Sb", 121.8, 3},
    {52, "Tellurium", "Te", 127.6, 2},
    {53, "Iodine", "I", 126.9, 1},
    {54, "Xenon", "Xe", 131.3, 0},
    {55, "Cesium", "Cs", 132.9, 1},
    {56, "Barium", "Ba", 137.3, 2},
    {57, "Lanthanum", "La", 138.9, 2},
    {58, "Cerium", "Ce", 140.1, 2},
    {59, "Praseodymium", "Pr", 140.9, 2},
    {60, "Neodymium", "Nd", 144.2, 2},
    {62, "Samarium", "Sm", 150.4, 2},
    {63, "Europium", "Eu", 152.0, 2},
    {64, "Gadolinium", "Gd", 157.3, 2},
    {65, "Terbium", "Tb", 158.9, 2},
    {66, "Dysprosium", "Dy", 162.5, 2},
    {67, "Holmium", "Ho", 164.9, 2},
    {68, "Erbium", "Er", 167.3, 2},
    {69, "Thulium", "Tm", 168.9, 2},
    {70, "Ytterbium", "Yb", 173.04, 2},
    {71, "Lutetium", "Lu", 174.97, 2},
    {72, "Hafnium", "Hf", 178.5, 2},
    {73, "Tantalum", "Ta", 180.9, 2},
    {74, "Tungsten", "W", 183.9, 2},
    {75, "Rhenium", "Re", 186.2, 2},
    {76, "Osmium", "Os", 190.2, 2},
    {77, "Iridium", "Ir", 192.2, 2},
    {78, "Platinum", "Pt", 195.1, 2},
    {79, "Gold", "Au", 197.0, 2},
    {80, "Mercury", "Hg", 200.6, 2},
    {81, "Thallium", "Tl", 204.4, 2},
    {82, "Lead", "Pb", 207.2, 2},
    {83, "Bismuth", "Bi", 209.0, 3},
    {86, "Radon", "Rn", 222.0, 0},
    {90, "Thorium", "Th", 232.0, 2},
    {91, "Protactinium", "Pa", 231.0, 2},
    {92, "Uranium", "U", 238.0, 2},
    {93, "Neptunium", "Np", 237.0, 2},
    {94, "Plutonium", "Pu", 244.1, 2},
};
// clang-format on

const PeriodicTable::Element* PeriodicTable::find(const CString& symbol)
{
    // The index is asked by symbol because a row's position does not give its atomic number: 61
    // has no row, so samarium (62) stands at position 60 of s_elements.
    return ElementIndex::Find(symbol);
}

// Row numbers start at 1, so 0 can only mean that the symbol has no row. MolecularFormula asks
// ElementIndex directly for the same number, and its test for elements above neon therefore puts
// symbols without a row among the light ones.
int PeriodicTable::GetAtomicNumber(const CString& symbol)
{
    return ElementIndex::AtomicNumber(symbol);
}

// Each row's weight is above 0, so 0.0 marks a symbol without a row; GetWeight relies on this to
// let such symbols drop out of its sum without a test.
double PeriodicTable::GetAtomicWeight(const CString& symbol)
{
    return ElementIndex::AtomicWeight(symbol);
}

// A result of 0 is ambiguous: a noble gas and a symbol without a row both give it. GetAtomicNumber
// tells them apart, with 2 for "He" and 0 for an unknown symbol.
int PeriodicTable::GetValence(const CString& symbol)
{
    return ElementIndex::Valence(symbol);
}

// Keys are looked up as they stand. "D" and "T" have no row, so a caller that wants them weighed
// as hydrogen must count them under "H" first, as MolecularFormula does.
double PeriodicTable::GetWeight(const Hash<CString, int>& counts)
{
    // Positional access builds the map's order index, so it needs a map of
    // its own; the caller's stays untouched.
    Hash<CString, int> ordered(counts);
    double sum = 0.0;
    // The order of the additions is part of the result, since floating-point sums round at each
    // step. MolecularFormula's weightOf walks its entries in the same symbol order to reach the
    // same double, so change the two together.
    for (int i = 0; i < ordered.GetCount(); ++i) {
        // With the table's weights, H 2 and O 1 go 2 x 1.008 = 2.016, then 16.0 + 2.016 = 18.016.
        // A symbol without a row adds 0.0 x count and leaves the sum as it was.
        sum = GetAtomicWeight(ordered.GetKeyAt(i)) * static_cast<double>(ordered.GetValueAt(i)) + sum;
    }
    return sum;
}

}  // namespace kelvane
