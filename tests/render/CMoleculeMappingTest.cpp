// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "molecule/CMolecule.h"
#include "tests/support/MoleculeTestAccess.h"

namespace {

using T = MoleculeTestAccess;

// A molecule with atoms at the given molfile coordinates and its bounds set,
// as reading a molfile leaves it.
void build(CMolecule& molecule, std::initializer_list<std::pair<double, double>> atoms)
{
    // The bounds are worked out from the atoms, so they are set only after the last atom is added.
    // Fitting to a rectangle uses them later.
    for (const auto& xy : atoms) {
        T::addAtom(molecule, xy.first, xy.second);
    }
    T::calcBounds(molecule);
}

// The box is the atoms' extent plus 1.28 on the left and right: 1.5 + 2.56 = 4.06 wide, so the
// scale is 10000 / 4.06 = 2463.05 and the x offset 1.28 * 2463.05 = 3152.7. The second atom is at
// 3694 + 3152 = 6846, each part truncated first; truncating the sum 6847.29 would give 6847.
TEST(CMoleculeMapping, PairOnOneLineFitsTheWidth)
{
    CMolecule molecule;
    build(molecule, {{0.0, 0.0}, {1.5, 0.0}});
    T::setBoundingRatio(molecule, CRect(0, 0, 10000, -5000));
    EXPECT_DOUBLE_EQ(T::scale(molecule), 2463.0541871921178);
    EXPECT_DOUBLE_EQ(T::offsetX(molecule), 3152.709359605911);
    EXPECT_DOUBLE_EQ(T::offsetY(molecule), -2500.0);
    EXPECT_EQ(T::getAtomCoords(molecule, 0), CPoint(3152, -2500));
    EXPECT_EQ(T::getAtomCoords(molecule, 1), CPoint(6846, -2500));
}

TEST(CMoleculeMapping, WiderRectangleFitsTheHeightAndCentresHorizontally)
{
    CMolecule molecule;
    build(molecule, {{0.0, 0.0}});  // box 2.56 x 1.0666...
    T::setBoundingRatio(molecule, CRect(100, 50, 10100, -950));
    // The rectangle's ratio of 10 exceeds the box's 2.4, so the height limits the scale: 1000 /
    // 1.0667 = 937.5. The box is then 2400 wide, which leaves 3800 on each side; with the padding
    // of 1200 the x offset is 5000.
    const double scale = 1000.0 / T::height(molecule);
    EXPECT_DOUBLE_EQ(T::scale(molecule), scale);
    EXPECT_DOUBLE_EQ(T::offsetY(molecule), -500.0);
    EXPECT_DOUBLE_EQ(T::offsetX(molecule), (10000.0 - 2.56 * scale) * 0.5 + 2 * (scale * 0.64));
    // One atom sits at the centre of the rectangle.
    EXPECT_EQ(T::getAtomCoords(molecule, 0), CPoint(100 + 5000, 50 - 500));
}

// Equal ratios are the border between the two ways of fitting, and the width wins. The scale is
// 2400 / 2.56 = 937.5, and the x offset is the padding of 1200 alone, with no centring term added.
TEST(CMoleculeMapping, EqualAspectRatiosFitTheWidth)
{
    CMolecule molecule;
    build(molecule, {{0.0, 0.0}});
    T::setBoundingRatio(molecule, CRect(0, 0, 2400, -1000));  // 2.4, the box's ratio
    EXPECT_EQ(T::scale(molecule), 2400.0 / T::width(molecule));
    EXPECT_EQ(T::offsetX(molecule), 2 * (T::scale(molecule) * 0.64));
    EXPECT_EQ(T::getAtomCoords(molecule, 0), CPoint(1200, -500));
}

TEST(CMoleculeMapping, DegenerateRectanglesGiveScaleZero)
{
    struct Case {
        CRect rect;
        CPoint where;  // every atom lands here
    };
    const Case cases[] = {
        {CRect(10, 20, 1010, 20), CPoint(10 + 500, 20)},  // H = 0: height fitted, centred in x
        {CRect(10, 20, 10, 20), CPoint(10, 20)},          // W = H = 0: width fitted
        {CRect(10, 20, 10, -980), CPoint(10, 20 - 500)},  // W = 0: width fitted, centred in y
    };
    for (const Case& c : cases) {
        CMolecule molecule;
        build(molecule, {{0.0, 0.0}, {3.0, -2.0}});
        T::setBoundingRatio(molecule, c.rect);
        // With a scale of 0 both atoms fall on one point, though they are 3 apart in the molecule.
        EXPECT_EQ(T::scale(molecule), 0.0);
        EXPECT_EQ(T::getAtomCoords(molecule, 0), c.where);
        EXPECT_EQ(T::getAtomCoords(molecule, 1), c.where);
    }
}

// Dividing by the size of an empty molecule must not leave an infinity or a NaN in the mapping,
// since later coordinates would be computed from it.
TEST(CMoleculeMapping, MoleculeWithoutAtomsGetsAFiniteZeroScale)
{
    CMolecule molecule;
    T::setBoundingRatio(molecule, CRect(0, 0, 1000, -1000));
    EXPECT_EQ(T::scale(molecule), 0.0);
    EXPECT_TRUE(std::isfinite(T::offsetX(molecule)));
    EXPECT_TRUE(std::isfinite(T::offsetY(molecule)));
    EXPECT_EQ(T::getAtomCoords(molecule, 0), CPoint(0, 0));
}

TEST(CMoleculeMapping, EachTermIsTruncatedTowardZeroOnItsOwn)
{
    CMolecule molecule;
    build(molecule, {{0.0, 1.27}, {0.127, 0.0}});
    T::setBoundingRatio(molecule, CRect(0, 0, 1000, -1000));
    // The fitted mapping is replaced by hand-picked values whose fractions tell the ways of
    // rounding apart.
    T::setScale(molecule, 10.0);
    T::setOffsets(molecule, 0.9, -0.5);
    // y of atom 1: trunc(-12.7) + trunc(-0.5) = -12; flooring would give
    // -14 and truncating the sum -13. x of atom 1: trunc(1.27) + trunc(0.9).
    EXPECT_EQ(T::getAtomCoords(molecule, 1), CPoint(1, -12));
    // Distances are measured from the left and top edges of the molecule. Atom 0 has the smallest
    // x and the largest y, so its terms are 0, and the offsets 0.9 and -0.5 truncate to 0 as well.
    EXPECT_EQ(T::getAtomCoords(molecule, 0), CPoint(0, 0));
}

TEST(CMoleculeMapping, IndexOutsideTheAtomListGivesTheOrigin)
{
    CMolecule molecule;
    build(molecule, {{0.0, 0.0}, {1.5, 0.0}});
    // The rectangle starts at (500, 500), so the (0, 0) expected below is a fixed answer for a bad
    // index and not the corner of the drawing.
    T::setBoundingRatio(molecule, CRect(500, 500, 10500, -4500));
    EXPECT_EQ(T::getAtomCoords(molecule, -1), CPoint(0, 0));
    EXPECT_EQ(T::getAtomCoords(molecule, 2), CPoint(0, 0));
}

TEST(CMoleculeMapping, BeforeAnyDrawingEveryAtomIsAtTheRectangleOrigin)
{
    CMolecule molecule;
    build(molecule, {{0.0, 0.0}, {1.5, 2.0}});
    // Until a rectangle is fitted, the scale, the offsets and the rectangle are all zero, so the
    // atom's own position has no effect.
    EXPECT_EQ(T::getAtomCoords(molecule, 1), CPoint(0, 0));
}

TEST(CMoleculeMapping, RectForAtomsIsTheYUpBoundingBox)
{
    CMolecule molecule;
    build(molecule, {{0.0, 0.0}, {1.5, 0.0}, {0.75, 1.0}});
    T::setBoundingRatio(molecule, CRect(0, 0, 10000, -5000));
    const CPoint a = T::getAtomCoords(molecule, 0);
    const CPoint b = T::getAtomCoords(molecule, 1);
    const CPoint c = T::getAtomCoords(molecule, 2);

    CRect rect(1, 2, 3, 4);
    Array<int> none;
    T::getRectForAtoms(molecule, rect, none);
    // An empty list leaves the caller's rectangle as it was, so a caller has to handle that case
    // itself.
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));

    Array<int> one;
    one.Add(2);
    T::getRectForAtoms(molecule, rect, one);
    // A single atom gives a rectangle without width or height, because no margin is added around
    // the points.
    EXPECT_EQ(rect, CRect(c.x, c.y, c.x, c.y));

    Array<int> all;
    // The indices are added out of order to show that the result does not depend on it. Atom c has
    // the largest y and gives the top; a and b share the lowest y, which gives the bottom.
    all.Add(1);
    all.Add(2);
    all.Add(0);
    T::getRectForAtoms(molecule, rect, all);
    EXPECT_EQ(rect, CRect(a.x, c.y, b.x, a.y));
    EXPECT_GT(rect.top, rect.bottom);
}

TEST(CMoleculeMapping, ExtremeRectanglesStayDefined)
{
    CMolecule molecule;
    build(molecule, {{-1e300, 1e300}, {1e300, -1e300}});
    // The rectangle's width, 2^32 - 1, does not fit an int, and the atoms lie 2e300 apart. The
    // smallest int is written as -2147483647 - 1 because 2147483648 is no int literal.
    T::setBoundingRatio(molecule, CRect(-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1));
    EXPECT_TRUE(std::isfinite(T::scale(molecule)));
    // The results are not compared: the calls only have to return without undefined arithmetic.
    T::getAtomCoords(molecule, 0);
    T::getAtomCoords(molecule, 1);
}

}  // namespace
