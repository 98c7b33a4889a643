// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "groups/MethodTable.h"
#include "molecule/CMolecule.h"
#include "platform/RecordingDC.h"
#include "render/ElementColours.h"
#include "tests/support/MoleculeTestAccess.h"
#include "tests/support/MolfileBuilder.h"

namespace {

using T = MoleculeTestAccess;
using namespace drawing_test;
using kelvane::test::AtomLine;
using kelvane::test::BondLine;
using kelvane::test::molfileText;

CMolecule modern(const std::vector<AtomLine>& atoms, const std::vector<BondLine>& bonds,
                 const std::vector<std::string>& properties = {}, bool color = true)
{
    CMolecule molecule;
    EXPECT_TRUE(molecule.ParseLines(molfileText(atoms, bonds, properties)));
    molecule.SetDrawingStyle(DrawingStyle::Modern(color));
    return molecule;
}

// The drawn text call showing text; fails the test when there is none.
RecordedCall drawnText(const RecordingDC& dc, const std::string& text)
{
    for (const RecordedCall& call : drawnTextCalls(dc)) {
        if (call.text == text.c_str()) {
            return call;
        }
    }
    ADD_FAILURE() << "no text " << text;
    return RecordedCall();
}

// The calls that stroke bonds: polylines with a solid pen of the stroke.
std::vector<RecordedCall> bondLines(const RecordingDC& dc)
{
    std::vector<RecordedCall> lines;
    for (const RecordedCall& call : dc.callsNamed("Polyline")) {
        if (call.pen.lopnStyle != PS_NULL) {
            lines.push_back(call);
        }
    }
    return lines;
}

TEST(ModernDrawing, TheStyleIsASettingThatReadingAndCopyingKeep)
{
    CMolecule molecule;
    EXPECT_TRUE(molecule.GetDrawingStyle() == DrawingStyle::Classic());
    molecule.SetDrawingStyle(DrawingStyle::Modern(false));
    ASSERT_TRUE(molecule.ParseLines(molfileText({{"O", 0.0, 0.0}}, {})));
    EXPECT_TRUE(molecule.GetDrawingStyle() == DrawingStyle::Modern(false));
    const CMolecule copy = molecule;
    EXPECT_TRUE(copy.GetDrawingStyle() == DrawingStyle::Modern(false));
}

TEST(ModernDrawing, HeteroatomsTakeTheirColourAndBondsSplitHalfAndHalf)
{
    // Methanol at the scale 2463: C at (3152, -2500), O at (6846, -2500).
    for (const bool color : {true, false}) {
        SCOPED_TRACE(color);
        CMolecule methanol = modern({{"C", 0.0, 0.0}, {"O", 1.5, 0.0}}, {{1, 2, 1}}, {}, color);
        RecordingDC dc;
        methanol.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        const COLORREF oxygen = color ? kelvane::elementColour("O", 0) : RGB(0, 0, 0);
        EXPECT_EQ(drawnText(dc, "O").textColor, oxygen);
        EXPECT_EQ(drawnText(dc, "H").textColor, oxygen);
        const std::vector<RecordedCall> lines = bondLines(dc);
        ASSERT_EQ(lines.size(), color ? 2u : 1u);
        EXPECT_EQ(lines.front().args[0], 3152);
        EXPECT_EQ(lines.front().pen.lopnColor, RGB(0, 0, 0));
        EXPECT_EQ(lines.back().pen.lopnColor, oxygen);
        if (color) {
            EXPECT_EQ(lines[0].args[2], lines[1].args[0]);  // the halves meet
            EXPECT_NEAR(lines[0].args[2] - 3152, lines[1].args[2] - lines[1].args[0], 1);
        }
    }
    EXPECT_EQ(kelvane::elementColour("N", 7), RGB(34, 68, 221));
    EXPECT_EQ(kelvane::elementColour("C", 7), 7u);
    EXPECT_EQ(kelvane::elementColour("Xx", 7), 7u);
}

TEST(ModernDrawing, BondsStopShortOfLabelsAndLeaveCellsUnfilled)
{
    CMolecule methanol = modern({{"C", 0.0, 0.0}, {"O", 1.5, 0.0}}, {{1, 2, 1}});
    RecordingDC dc;
    methanol.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    // The label em is 0.42 of the bond (1551); the bond stops half the O
    // (705 / 2) and a pad of 0.12 em (186) before the oxygen.
    const std::vector<RecordedCall> lines = bondLines(dc);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().args[2], 6846 - 539);
    const RecordedCall o = drawnText(dc, "O");
    EXPECT_EQ(o.font.lfHeight, -1551);
    EXPECT_EQ(o.args[0], 6846 - 352);  // centred on the atom
    EXPECT_EQ(o.bkMode, TRANSPARENT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);  // left as a classic drawing leaves it
}

TEST(ModernDrawing, StrokeAndLabelsGrowWithTheBondLength)
{
    CMolecule methanol = modern({{"C", 0.0, 0.0}, {"O", 1.5, 0.0}}, {{1, 2, 1}});
    RecordingDC small;
    methanol.Draw(&small, CRect(0, 0, 10000, -5000), 0xFFFFFF);
    RecordingDC large;
    methanol.Draw(&large, CRect(0, 0, 40000, -20000), 0xFFFFFF);
    const long smallStroke = bondLines(small).front().pen.lopnWidth.x;
    const long largeStroke = bondLines(large).front().pen.lopnWidth.x;
    EXPECT_EQ(smallStroke, 166);  // 0.045 of the bond
    EXPECT_NEAR(largeStroke, 4 * smallStroke, 4);
    EXPECT_NEAR(drawnText(large, "O").font.lfHeight, 4 * drawnText(small, "O").font.lfHeight, 4);
}

TEST(ModernDrawing, HydrogensGoWhereNoBondComesFrom)
{
    // An amine N at the origin, bonded to carbons at the given places.
    struct Case {
        const char* name;
        std::vector<AtomLine> carbons;
        long dx;  // H's left edge from the N's, in N widths (705)
        long dy;  // H's top from the N's, in label ems (1551 at one carbon)
    };
    const Case cases[] = {
        {"bond from the left", {{"C", -1.5, 0.0}}, 1, 0},
        {"bond from the right", {{"C", 1.5, 0.0}}, -1, 0},
        {"bond from above", {{"C", 0.0, 1.5}}, 1, 0},
        {"bonds from both sides, free above", {{"C", -1.3, -0.75}, {"C", 1.3, -0.75}}, 0, 1},
        {"bonds from both sides, free below", {{"C", -1.3, 0.75}, {"C", 1.3, 0.75}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AtomLine> atoms = {{"N", 0.0, 0.0}};
        std::vector<BondLine> bonds;
        for (const AtomLine& carbon : c.carbons) {
            atoms.push_back(carbon);
            bonds.push_back({1, static_cast<int>(atoms.size()), 1});
        }
        CMolecule amine = modern(atoms, bonds);
        RecordingDC dc;
        amine.Draw(&dc, CRect(0, 0, 20000, -20000), 0xFFFFFF);
        const RecordedCall n = drawnText(dc, "N");
        const RecordedCall h = drawnText(dc, "H");
        const long width = n.font.lfWidth;
        const long em = -n.font.lfHeight;
        // To the left, the H and its count end where the N starts.
        const long countWidth = c.dx < 0 ? drawnText(dc, "2").font.lfWidth : 0;
        EXPECT_NEAR(h.args[0] - n.args[0], c.dx * (width + countWidth), width / 2 + 1);
        EXPECT_NEAR(h.args[1] - n.args[1], c.dy * em, em / 10);
    }
}

TEST(ModernDrawing, AtomsWithoutBondsKeepTheirHydrogensClearOfTheirNeighbours)
{
    // Two ammonia molecules one unit apart (two thirds of a bond of the
    // molecule's other fragment): the left one writes H3N.
    CMolecule molecule = modern(
        {{"N", 0.0, 0.0}, {"N", 1.0, 0.0}, {"Cl", -1.5, 1.0}, {"Pt", 0.0, 1.0}}, {{3, 4, 1}});
    RecordingDC dc;
    molecule.Draw(&dc, CRect(0, 0, 20000, -20000), 0xFFFFFF);
    std::vector<long> nLefts;
    std::vector<long> hLefts;
    for (const RecordedCall& call : drawnTextCalls(dc)) {
        (call.text == "N" ? nLefts : hLefts).push_back(call.args[0]);
        if (call.text != "N" && call.text != "H") {
            hLefts.pop_back();
        }
    }
    ASSERT_EQ(nLefts.size(), 2u);
    ASSERT_EQ(hLefts.size(), 2u);
    EXPECT_LT(hLefts[0], nLefts[0]);
    EXPECT_GT(hLefts[1], nLefts[1]);
}

TEST(ModernDrawing, ChargesAndRadicalDotsTakeAFreeSide)
{
    // An O bonded from the left and below (a C at (-1.3, -0.75)).
    CMolecule molecule = modern({{"O", 0.0, 0.0}, {"C", -1.3, -0.75}}, {{1, 2, 1}},
                                {"M  RAD  1   1   2"});
    molecule.GetAtomAt(0).m_charge = -1;
    RecordingDC dc;
    molecule.Draw(&dc, CRect(0, 0, 20000, -20000), 0xFFFFFF);
    const RecordedCall o = drawnText(dc, "O");
    const long oRight = o.args[0] + o.font.lfWidth;
    const long em = -o.font.lfHeight;
    const long oMiddle = o.args[1] - static_cast<long>(std::lround(0.56 * em));
    // The minus: a bar (no background fill) above and right of the O.
    const std::vector<RecordedCall> fills = dc.callsNamed("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_GE(fills[0].args[0], oRight);
    EXPECT_GT(fills[0].args[3], oMiddle);
    // One dot for the doublet, on the free side the charge does not take: above.
    const std::vector<RecordedCall> dots = dc.callsNamed("Ellipse");
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ((dots[0].args[0] + dots[0].args[2]) / 2, o.args[0] + o.font.lfWidth / 2);
    EXPECT_GT(dots[0].args[3], oMiddle + 0.36 * em);  // clear of the capital's top
}

TEST(ModernDrawing, StereoAndDoubleBondsKeepTheirShapes)
{
    // Three sides of a square: 1 -> 2 wedged, 2 -> 3 double, 3 -> 4 hashed.
    CMolecule molecule = modern({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}, {"C", 1.5, 1.5}, {"C", 0.0, 1.5}},
                                {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}});
    molecule.GetBondAt(0).m_stereo = 1;
    molecule.GetBondAt(2).m_stereo = 6;
    RecordingDC dc;
    molecule.Draw(&dc, CRect(0, 0, 20000, -20000), 0xFFFFFF);
    // The wedge in two halves (narrow, then wide), filled without outline.
    const std::vector<RecordedCall> polygons = dc.callsNamed("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].args.size(), 6u);
    EXPECT_EQ(polygons[1].args.size(), 8u);
    EXPECT_EQ(polygons[0].pen.lopnStyle, static_cast<UINT>(PS_NULL));
    // The double bond: the axis line and an inner one, on the side of the
    // other atoms (the left of 2 -> 3), shorter.
    const std::vector<RecordedCall> lines = bondLines(dc);
    ASSERT_GE(lines.size(), 2u + 7u);
    const RecordedCall& axis = lines[0];
    const RecordedCall& inner = lines[1];
    const auto length = [](const RecordedCall& call) {
        return std::hypot(double(call.args[2] - call.args[0]), double(call.args[3] - call.args[1]));
    };
    EXPECT_LT(length(inner), length(axis));
    EXPECT_LT(inner.args[0], axis.args[0]);
    EXPECT_EQ(inner.args[0], inner.args[2]);
}

TEST(ModernDrawing, GroupsAreHalosBehindTheStructureWithReadableNamesOffTheBonds)
{
    // Propanol; the group (key 2, pure green) holds C3 and O.
    CMolecule molecule = modern({{"C", 0.0, 0.0}, {"C", 1.3, 0.75}, {"C", 2.6, 0.0}, {"O", 3.9, 0.75}},
                                {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
    molecule.AddNewMethod(1, "m");
    molecule.SetCurrentMethod(1);
    Array<int> none;
    molecule.SetAtomsForFuncGroup(1, "a", none);
    molecule.SetAtomsForFuncGroup(1, "b", none);
    Array<int> atoms;
    atoms.Add(2);
    atoms.Add(3);
    molecule.SetAtomsForFuncGroup(1, "alcohol", atoms);
    const COLORREF green = MethodTable::kGroupColors[2];
    RecordingDC dc;
    molecule.DrawSelectionsAndGroups(&dc, CRect(0, 0, 20000, -10000), 0xFFFFFF);

    // The halo, in the group's colour a third over white, comes first.
    const COLORREF halo = kelvane::blendColours(green, 0xFFFFFF, 0.3);
    std::size_t firstHalo = dc.calls().size();
    std::size_t firstBond = dc.calls().size();
    std::size_t name = dc.calls().size();
    for (std::size_t k = 0; k < dc.calls().size(); ++k) {
        const RecordedCall& call = dc.calls()[k];
        if (call.name == "Ellipse" && call.brush.lbColor == halo) {
            firstHalo = std::min(firstHalo, k);
        }
        if (call.name == "Polyline" && call.pen.lopnColor != halo) {
            firstBond = std::min(firstBond, k);
        }
        if (call.name == "DrawText" && call.text == "alcohol") {
            name = k;
        }
    }
    EXPECT_LT(firstHalo, firstBond);
    ASSERT_LT(name, dc.calls().size());
    EXPECT_GT(name, firstBond);
    // The name in a shade of the colour that reads on white, on a patch of
    // the background that no bond crosses.
    const RecordedCall& text = dc.calls()[name];
    EXPECT_EQ(text.textColor, kelvane::readableOnWhite(green));
    EXPECT_GT(GetGValue(text.textColor), 0);
    EXPECT_EQ(GetRValue(text.textColor), 0);
    std::size_t fill = name;
    while (fill > 0 && dc.calls()[fill].name != "FillRect") {
        --fill;
    }
    const RecordedCall& patch = dc.calls()[fill];
    ASSERT_EQ(patch.name, "FillRect");
    EXPECT_EQ(patch.args.back(), 0xFFFFFF);
    for (const RecordedCall& line : bondLines(dc)) {
        if (line.pen.lopnColor == halo) {
            continue;
        }
        const long left = std::min(line.args[0], line.args[2]);
        const long right = std::max(line.args[0], line.args[2]);
        const long top = std::max(line.args[1], line.args[3]);
        const long bottom = std::min(line.args[1], line.args[3]);
        const bool apart = right < patch.args[0] || left > patch.args[2] || bottom > patch.args[1] ||
                           top < patch.args[3];
        EXPECT_TRUE(apart) << "a bond crosses the name's patch";
    }
}

TEST(ModernDrawing, ColoursForGroupNamesAreDarkEnoughToRead)
{
    for (const COLORREF color : MethodTable::kGroupColors) {
        const COLORREF shade = kelvane::readableOnWhite(color);
        // Hue kept: the channels keep their order.
        EXPECT_EQ(GetRValue(color) >= GetGValue(color), GetRValue(shade) >= GetGValue(shade)) << std::hex << color;
        EXPECT_EQ(GetGValue(color) >= GetBValue(color), GetGValue(shade) >= GetBValue(shade)) << std::hex << color;
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double luminance = 0.2126 * linear(GetRValue(shade)) + 0.7152 * linear(GetGValue(shade)) +
                                 0.0722 * linear(GetBValue(shade));
        EXPECT_GE(1.05 / (luminance + 0.05), 4.5) << std::hex << color;
    }
    EXPECT_EQ(kelvane::readableOnWhite(RGB(0, 0, 128)), RGB(0, 0, 128));
}

TEST(ModernDrawing, HitTestsUseTheSameMappingInBothStyles)
{
    CMolecule molecule = modern({{"C", 0.0, 0.0}, {"O", 1.5, 0.0}, {"N", 3.0, 1.0}}, {{1, 2, 1}, {2, 3, 2}});
    RecordingDC dc;
    molecule.DrawSelectionsAndGroups(&dc, CRect(0, 0, 9000, -6000), 0xFFFFFF);
    const double scale = T::scale(molecule);
    std::vector<CPoint> positions;
    for (int i = 0; i < 3; ++i) {
        positions.push_back(T::getAtomCoords(molecule, i));
    }
    molecule.SetDrawingStyle(DrawingStyle::Classic());
    molecule.DrawSelectionsAndGroups(&dc, CRect(0, 0, 9000, -6000), 0xFFFFFF);
    EXPECT_EQ(T::scale(molecule), scale);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(T::getAtomCoords(molecule, i), positions[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

namespace {

TEST(ModernDrawing, AromaticBondsAreDrawnInTheirKekuleForm)
{
    // Benzene written with aromatic bonds: three double bonds (an axis line
    // and an inner one each) and three single ones, nothing dashed. The
    // classic style keeps its dashed second lines.
    std::vector<AtomLine> atoms;
    std::vector<BondLine> bonds;
    for (int i = 0; i < 6; ++i) {
        const double angle = 3.14159265358979 / 3 * i;
        atoms.push_back({"C", 1.5 * std::cos(angle), 1.5 * std::sin(angle)});
        bonds.push_back({i + 1, (i + 1) % 6 + 1, 4});
    }
    CMolecule benzene = modern(atoms, bonds);
    RecordingDC dc;
    benzene.Draw(&dc, CRect(0, 0, 20000, -20000), 0xFFFFFF);
    const std::vector<RecordedCall> lines = bondLines(dc);
    EXPECT_EQ(lines.size(), 9u);
    for (const RecordedCall& line : lines) {
        EXPECT_EQ(line.pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    }
    benzene.SetDrawingStyle(DrawingStyle::Classic());
    RecordingDC classic;
    benzene.Draw(&classic, CRect(0, 0, 20000, -20000), 0xFFFFFF);
    const std::vector<RecordedCall> classicLines = classic.callsNamed("Polyline");
    EXPECT_EQ(std::count_if(classicLines.begin(), classicLines.end(),
                            [](const RecordedCall& call) { return call.pen.lopnStyle == PS_DASH; }),
              6);
}

}  // namespace

namespace {

// Labels, marks, halos and names of atoms drawn at the ends of the
// coordinate range, or in a rectangle as large as the range, keep their
// sums inside it (the sanitizer build checks them).
TEST(ModernDrawing, ARectangleAtTheEndOfTheRangeIsDrawn)
{
    CMolecule molecule = modern({{"N", 0.0, 0.0}, {"O", 1.5, 0.0}, {"C", 3.0, 0.8}}, {{1, 2, 1}, {2, 3, 1}},
                                {"M  CHG  1   1  -2", "M  RAD  1   2   2", "M  ISO  1   3  13"});
    molecule.AddNewMethod(1, "m");
    molecule.SetCurrentMethod(1);
    Array<int> atoms;
    atoms.Add(1);
    atoms.Add(2);
    molecule.SetAtomsForFuncGroup(1, "a long group name", atoms);
    molecule.GetAtomAt(0).SetUserNumber(std::numeric_limits<int>::min());  // a number wider than the range
    const LONG end = std::numeric_limits<LONG>::max();
    const CRect rects[] = {CRect(end - 4000, end, end, end - 3000), CRect(0, 0, end, -end),
                           CRect(-end - 1, end, end, -end - 1)};
    for (const CRect& rect : rects) {
        RecordingDC dc;
        molecule.Draw(&dc, rect, 0xFFFFFF);
        molecule.DrawWithNumbers(&dc, rect, 0xFFFFFF);
        molecule.DrawSelectionsAndGroups(&dc, rect, 0xFFFFFF);
        EXPECT_GT(dc.count("DrawText"), 6);
        EXPECT_GT(dc.count("Ellipse"), 0);
    }
}

}  // namespace
