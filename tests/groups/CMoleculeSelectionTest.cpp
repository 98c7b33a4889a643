// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/CRgn.h"
#include "tests/support/MoleculeTestAccess.h"

namespace {

using T = MoleculeTestAccess;

// Four atoms on a unit square drawn 100 logical units apart:
// 0 at (0, 0), 1 at (100, 0), 2 at (0, -100), 3 at (100, -100).
class SquareMolecule : public ::testing::Test {
protected:
    void SetUp() override
    {
        T::addNumberedAtom(molecule, 0.0, 0.0);
        T::addNumberedAtom(molecule, 1.0, 0.0);
        T::addNumberedAtom(molecule, 0.0, -1.0);
        T::addNumberedAtom(molecule, 1.0, -1.0);
        // A scale of 100 takes (1.0, -1.0) to the point (100, -100); y keeps its sign, so the
        // lower atoms have negative y.
        T::useMapping(molecule, 100.0);
    }

    // Reads the flags atom by atom, in ascending index order. The tests compare this with
    // GetNumSelectedAtoms to show that the count and the flags agree.
    std::vector<int> selected()
    {
        std::vector<int> indices;
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            if (molecule.GetAtomAt(i).IsSelected()) {
                indices.push_back(i);
            }
        }
        return indices;
    }

    // Adds to the selection; atoms selected earlier stay selected.
    void select(std::initializer_list<int> indices)
    {
        for (int i : indices) {
            molecule.SetAtomSelection(i, true);
        }
    }

    CMolecule molecule;
};

TEST_F(SquareMolecule, CountFollowsEveryChangeOfAFlag)
{
    molecule.SetAtomSelection(1, true);
    // Selecting a selected atom, or clearing an unselected one as below, must leave the count
    // alone.
    molecule.SetAtomSelection(1, true);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 1);
    molecule.SetAtomSelection(2, false);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 1);

    Array<int> list;
    // Atom 0 appears twice and atom 1 is already selected, so the list adds just atoms 0 and 3: 1
    // + 2 = 3.
    for (int i : {0, 1, 3, 0}) {
        list.Add(i);
    }
    molecule.SetAtomSelection(list, true);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 3);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 3}));

    molecule.ClearAllAtomSelections();
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
    EXPECT_TRUE(selected().empty());
}

TEST_F(SquareMolecule, IndexOutsideTheAtomListChangesNothing)
{
    // One selected atom lets a wrong count show in either direction, since a stray clear could
    // lower it.
    select({0});
    // Index 4 is the first past the end. The smallest int is written as a difference because
    // 2147483648 doesn't fit in an int, and the list needs elements of one type.
    for (int index : {-1, 4, 1000000, -2147483647 - 1}) {
        molecule.SetAtomSelection(index, true);
        molecule.SetAtomSelection(index, false);
    }
    Array<int> list;
    list.Add(7);
    list.Add(-3);
    molecule.SetAtomSelection(list, true);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 1);
    EXPECT_EQ(selected(), (std::vector<int>{0}));
}

TEST_F(SquareMolecule, RectangleSelectsExactlyTheAtomsInsideItsHalfOpenEdges)
{
    struct Case {
        CRect rect;
        std::vector<int> expected;
    };
    // An atom is inside when left <= x < right and top <= y < bottom. In the last case atom 3 at
    // (100, -100) lies on the left and top edges and is taken, while atom 1 at (100, 0) is below
    // the bottom of -50 in this sense and is not.
    const Case cases[] = {
        {CRect(0, -100, 100, 0), {2}},            // left and top inside, right and bottom outside
        {CRect(0, -100, 101, 1), {0, 1, 2, 3}},
        {CRect(-1, -101, 0, 1), {}},              // all atoms on the right edge
        {CRect(50, -200, 50, 200), {}},           // zero width
        {CRect(-10, 10, 200, -200), {}},          // drawing form (top >= bottom) holds nothing
        {CRect(100, -100, 150, -50), {3}},
    };
    for (const Case& c : cases) {
        // Starts with every atom selected, so the region also has to clear the atoms outside it:
        // it replaces the selection instead of adding to it.
        select({0, 1, 2, 3});
        molecule.SetSelectedRegion(c.rect);
        EXPECT_EQ(selected(), c.expected) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                          << c.rect.bottom;
        EXPECT_EQ(molecule.GetNumSelectedAtoms(), static_cast<int>(c.expected.size()));
    }
}

TEST(CMoleculeSelection, SelfCrossingOutlineSelectsByTheWindingRule)
{
    CMolecule molecule;
    T::addNumberedAtom(molecule, 0.0, 0.0);    // inside the star's central pentagon
    T::addNumberedAtom(molecule, 0.0, 0.8);    // in its top tip
    T::addNumberedAtom(molecule, 0.0, -0.7);   // in the notch between the two lower tips
    T::addNumberedAtom(molecule, 3.0, 0.0);    // far outside
    T::useMapping(molecule, 100.0);
    // The outline is built around the mapped position of atom 0, so it doesn't depend on where the
    // mapping puts the origin.
    const CPoint centre = T::getAtomCoords(molecule, 0);
    // Each edge skips one tip, which makes the outline cross itself and wind twice around the
    // middle.
    const CPoint star[] = {{centre.x, centre.y + 100}, {centre.x + 59, centre.y - 81},
                           {centre.x - 95, centre.y + 31}, {centre.x + 95, centre.y + 31},
                           {centre.x - 59, centre.y - 81}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(star, 5, WINDING));
    molecule.SetSelectedRegion(region);
    // This atom tells the fill rules apart: a winding number of 2 is inside under WINDING, but an
    // even-odd rule would leave the pentagon out.
    EXPECT_TRUE(molecule.GetAtomAt(0).IsSelected());
    EXPECT_TRUE(molecule.GetAtomAt(1).IsSelected());
    // The edges above the notch cross about 38 units below the centre, and this atom is 70 below,
    // so it is outside.
    EXPECT_FALSE(molecule.GetAtomAt(2).IsSelected());
    EXPECT_FALSE(molecule.GetAtomAt(3).IsSelected());
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 2);
}

TEST_F(SquareMolecule, TwoPointOutlineSelectsNothing)
{
    select({0, 3});
    // The line runs through (0, 0) and (100, -100), exactly where the two selected atoms lie. They
    // must be cleared even so, as an outline without area contains no point.
    const CPoint line[] = {{-50, 50}, {150, -150}};
    CRgn region;
    // The result isn't asserted: whether or not a region comes of two points, it must select
    // nothing.
    region.CreatePolygonRgn(line, 2, WINDING);
    molecule.SetSelectedRegion(region);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

TEST_F(SquareMolecule, SelectedPointsAreAppended)
{
    // Selected in the order 3, 0, 1, but the points are expected in order of atom index, behind
    // the two already in the array: 2 + 3 = 5.
    select({3, 0, 1});
    Array<CPoint> points;
    points.Add(CPoint(7, 7));
    points.Add(CPoint(8, 8));
    molecule.GetSelectedPoints(points);
    ASSERT_EQ(points.GetSize(), 5);
    EXPECT_EQ(points[1], CPoint(8, 8));
    EXPECT_EQ(points[2], CPoint(0, 0));
    EXPECT_EQ(points[3], CPoint(100, 0));
    EXPECT_EQ(points[4], CPoint(100, -100));
}

TEST_F(SquareMolecule, SelectionRectIsTheDrawingFormBoundingBox)
{
    CRect rect(1, 2, 3, 4);
    molecule.GetSelectionRect(rect);
    // With nothing selected the caller's rectangle is left as it was, so callers have to give it a
    // value first.
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));

    select({1, 2});
    molecule.GetSelectionRect(rect);
    // Atoms 1 at (100, 0) and 2 at (0, -100) give top 0 and bottom -100. A rectangle in this form
    // selects nothing if passed to SetSelectedRegion as it is, because its top isn't below its
    // bottom in value.
    EXPECT_EQ(rect, CRect(0, 0, 100, -100));
}

// User numbers as a vector, by atom index.
std::vector<int> userNumbers(CMolecule& molecule)
{
    std::vector<int> numbers;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

// The atom nearest the point takes the number, and the atom that held it gets the old one in
// exchange, so the numbers stay a permutation of 1 to the atom count. A number outside that range
// changes nothing.
TEST(CMoleculeNumbering, SetAtomNumberSwapsWithTheNearestAtom)
{
    struct Case {
        CPoint point;
        int number;
        std::vector<int> expected;
    };
    // Five atoms at x = 0, 100, ..., 400; atoms 3 and 4 share one position.
    const Case cases[] = {
        {CPoint(10, 5), 3, {3, 2, 1, 4, 5}},          // atom 0 takes 3, atom 2 gets 1
        {CPoint(310, 0), 5, {1, 2, 3, 5, 4}},         // tie between atoms 3 and 4: the lower index
        {CPoint(100000, -90000), 1, {4, 2, 3, 1, 5}}, // far away: still the nearest, atom 3
        {CPoint(0, 0), 0, {1, 2, 3, 4, 5}},           // number below 1
        {CPoint(0, 0), 6, {1, 2, 3, 4, 5}},           // number above the atom count
        {CPoint(0, 0), 1, {1, 2, 3, 4, 5}},           // the atom already holds it
    };
    for (const Case& c : cases) {
        // A new molecule for each case, since a swap would otherwise carry over into the next.
        CMolecule molecule;
        for (double x : {0.0, 1.0, 2.0, 3.0, 3.0}) {
            T::addNumberedAtom(molecule, x, 0.0);
        }
        T::useMapping(molecule, 100.0);
        molecule.SetAtomNumber(c.point, c.number);
        EXPECT_EQ(userNumbers(molecule), c.expected) << c.point.x << "," << c.point.y << " " << c.number;
    }
}

TEST(CMoleculeNumbering, ConversionsAtTheEnds)
{
    CMolecule molecule;
    for (double x : {0.0, 1.0, 2.0}) {
        T::addNumberedAtom(molecule, x, 0.0);
    }
    T::useMapping(molecule, 100.0);
    // SetUserNumber stores the value without swapping, so it can produce the gaps and the
    // duplicate 7 that the conversions have to cope with.
    molecule.GetAtomAt(0).SetUserNumber(30);
    molecule.GetAtomAt(1).SetUserNumber(7);
    molecule.GetAtomAt(2).SetUserNumber(7);

    struct Case {
        int in;
        int molToUser;
        int userToMol;
    };
    // Atom numbers here count from 1, and a value with no counterpart passes through unchanged.
    // The two directions aren't inverses when numbers repeat: atom 3 gives user number 7, and 7
    // leads back to atom 2.
    const Case cases[] = {
        {0, 0, 0},      // below the atom numbers; no atom holds user number 0
        {1, 30, 1},     // first atom; user number 1 held by none
        {3, 7, 3},      // last atom
        {4, 4, 4},      // above the atom count
        {7, 7, 2},      // user number 7 held by atoms 2 and 3: the lower
        {30, 30, 1},
        {-1, -1, -1},
    };
    for (const Case& c : cases) {
        int number = c.in;
        molecule.MolToUser(number);
        EXPECT_EQ(number, c.molToUser) << c.in;
        // The conversions overwrite their argument, so the input is restored before the second
        // one.
        number = c.in;
        molecule.UserToMol(number);
        EXPECT_EQ(number, c.userToMol) << c.in;
    }
}

TEST(CMoleculeNumbering, EmptyMoleculeIgnoresEverything)
{
    CMolecule molecule;
    // With no atoms there is no nearest one to find, and 1 is already above the atom count of 0.
    molecule.SetAtomNumber(CPoint(0, 0), 1);
    molecule.SetSelectedRegion(CRect(-10, -10, 10, 10));
    int number = 1;
    molecule.MolToUser(number);
    molecule.UserToMol(number);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

}  // namespace
