// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "tests/support/MolfileBuilder.h"

using kelvane::test::AtomLine;
using kelvane::test::molfileText;

namespace {

struct IsotopeCase {
    const char* name;
    std::vector<AtomLine> atoms;
    std::vector<std::string> propertyLines;
    // One expected mass number per atom, in atom order, with 0 where no isotope is given; its size
    // is also the expected atom count.
    std::vector<int> isotopes;
};

// The sixth value of an atom is its mass difference, added to the base isotope of the element: 12
// + 1 gives 13 for carbon. Bromine counts from 79, not from its rounded atomic weight of 80, so 79
// + 2 gives 81. An M  ISO entry replaces both this result and the 2 or 3 implied by the symbols D
// and T.
const IsotopeCase kCases[] = {
    {"natural abundance", {{"C"}, {"O"}}, {}, {0, 0}},
    {"M  ISO", {{"C"}, {"O"}}, {"M  ISO  1   1  13"}, {13, 0}},
    {"two entries on one line", {{"C"}, {"O"}}, {"M  ISO  2   1  14   2  18"}, {14, 18}},
    {"a later line wins", {{"C"}}, {"M  ISO  1   1  13", "M  ISO  1   1  14"}, {14}},
    {"mass difference from carbon-12", {{"C", 0, 0, 0, 0, 1}}, {}, {13}},
    {"mass difference from bromine-79", {{"Br", 0, 0, 0, 0, 2}}, {}, {81}},
    {"negative mass difference", {{"C", 0, 0, 0, 0, -1}}, {}, {11}},
    {"M  ISO wins over the mass difference", {{"C", 0, 0, 0, 0, 1}}, {"M  ISO  1   1  14"}, {14}},
    {"a symbol that is no element has no base isotope", {{"R", 0, 0, 0, 0, 1}}, {}, {0}},
    {"deuterium and tritium", {{"D"}, {"O"}, {"T"}}, {}, {2, 0, 3}},
    {"M  ISO relabels deuterium", {{"D"}}, {"M  ISO  1   1   3"}, {3}},
    {"an entry naming no atom is ignored", {{"C"}}, {"M  ISO  2   0  13   2  13"}, {0}},
    {"M  ISO after M  END is not read", {{"C"}}, {"M  END", "M  ISO  1   1  13"}, {0}},
};

}  // namespace

TEST(Isotopes, ReadFromMIsoAndTheMassDifference)
{
    for (const IsotopeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(molfileText(c.atoms, {}, c.propertyLines)));
        // Has to be fatal, because the loop below uses the atom index on the expected list.
        ASSERT_EQ(molecule.GetNumAtoms(), static_cast<int>(c.isotopes.size()));
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            EXPECT_EQ(molecule.GetAtomAt(i).GetIsotope(), c.isotopes[static_cast<size_t>(i)]) << "atom " << i + 1;
        }
    }
}

TEST(Isotopes, DeuteriumKeepsItsSymbolAndGetsNoHydrogens)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(molfileText({{"D"}, {"C"}}, {{1, 2, 1}})));
    EXPECT_EQ(molecule.GetAtomAt(0).GetId(), "D");
    EXPECT_EQ(molecule.GetAtomAt(0).GetNumHydrogens(), 0);
    // The bond to deuterium takes one of the carbon's hydrogens.
    EXPECT_EQ(molecule.GetAtomAt(1).GetNumHydrogens(), 3);
}

TEST(Isotopes, TravelWithTheSymbolOnAssignmentAndCopy)
{
    Atom labelled;
    labelled.m_id = "C";
    labelled.m_isotope = 13;
    labelled.m_charge = -1;
    Atom target;
    target = labelled;
    EXPECT_EQ(target.GetIsotope(), 13);
    // The charge of -1 stays behind on assignment, which shows that the isotope is carried along
    // on purpose with the symbol.
    EXPECT_EQ(target.m_charge, 0);
    EXPECT_EQ(Atom(labelled).GetIsotope(), 13);
}
