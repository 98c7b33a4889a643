// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "molecule/CMolecule.h"
#include "platform/RecordingDC.h"
#include "tests/support/MoleculeTestAccess.h"
#include "tests/support/MolfileBuilder.h"

namespace {

using T = MoleculeTestAccess;
using namespace drawing_test;
using kelvane::test::molfileText;

// The arguments a two-point Polyline call is recorded with, in the order x1, y1, x2, y2.
std::vector<long> points(long x1, long y1, long x2, long y2)
{
    return {x1, y1, x2, y2};
}

// Two atoms 1.5 apart on one line drawn into rectAtScale2463():
// they land at (3152, -2500) and (6846, -2500).
CMolecule pair(const char* first, const char* second, int order)
{
    CMolecule molecule;
    EXPECT_TRUE(molecule.ParseLines(molfileText({{first, 0.0, 0.0}, {second, 1.5, 0.0}}, {{1, 2, order}})));
    return molecule;
}

// The spacing is a twentieth of the drawn bond length: 3694 / 20 = 184 after truncation. Each line
// of a double bond lies one spacing from the axis, so the two are 368 apart. With y up, the
// right-hand side of a bond that runs to the right is the one with smaller y.
TEST(Drawing, EtheneGivesSpacing184AndTwoLinesAroundTheAxis)
{
    CMolecule ethene = pair("C", "C", 2);
    RecordingDC dc;
    ethene.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    EXPECT_EQ(T::bondSpacing(ethene), 184);
    const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
    ASSERT_EQ(lines.size(), 2u);
    // The first line is on the right-hand side going from atom 1 to atom 2.
    EXPECT_EQ(lines[0].args, points(3152, -2500 - 184, 6846, -2500 - 184));
    EXPECT_EQ(lines[1].args, points(3152, -2500 + 184, 6846, -2500 + 184));
    // Both carbons are bonded, neutral and without marks, so neither gets a label.
    EXPECT_TRUE(drawnTextCalls(dc).empty());
}

TEST(Drawing, FontsAtScale2463)
{
    CMolecule molecule = pair("O", "N", 1);
    RecordingDC dc;
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    ASSERT_DOUBLE_EQ(T::scale(molecule), 2463.0541871921178);
    const std::vector<RecordedCall> fonts = dc.callsNamed("SelectFont");
    ASSERT_GE(fonts.size(), 3u);
    // The height is 0.64 of the scale, truncated from 1576.35, and negative because it is an em
    // size. The character width of 716 is set explicitly, so the tests can work out text positions
    // without measuring a font.
    EXPECT_EQ(fonts[0].args, (std::vector<long>{-1576, 716}));
    EXPECT_EQ(fonts[1].args, (std::vector<long>{-1050, 477}));  // for the digit of NH2
    EXPECT_STREQ(fonts[0].font.lfFaceName, "Arial");
    // Left behind: the label height and the full label width.
    EXPECT_EQ(T::logFont(molecule).lfHeight, -1576);
    // The stored font is not the one last selected: its width is the whole 1576 and not the 716
    // drawn with. Later code that reads it gets the values of the label and not those of the small
    // digits.
    EXPECT_EQ(T::logFont(molecule).lfWidth, 1576);
}

TEST(Drawing, LabelGeometryAtScale2463)
{
    // O with one hydrogen at (3152, -2500), N with two at (6846, -2500).
    CMolecule molecule = pair("O", "N", 1);
    RecordingDC dc;
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    const std::vector<RecordedCall> drawn = drawnTextCalls(dc);
    // Every character is drawn by a call of its own: O and H for the first atom, then N, H and 2
    // for the second.
    ASSERT_EQ(drawn.size(), 5u);
    // Half of the label height 1576 is 788, and y points up, so the box begins above the atom and
    // the letters are centred on it.
    const long top = -2500 + 788;  // the label box starts 788 above the atom
    struct Expected {
        const char* text;
        long left;
        long top;
        long fontHeight;
    };
    // The first character is centred: left = x - 716 / 2; each advances 716.
    const Expected expected[] = {
        {"O", 3152 - 358, top, -1576},
        {"H", 3152 - 358 + 716, top, -1576},
        {"N", 6846 - 358, top, -1576},
        {"H", 6846 - 358 + 716, top, -1576},
        {"2", 6846 - 358 + 2 * 716, top - 955, -1050},  // the digit 955 lower, small font
    };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].text, expected[i].text);
        // The right and bottom edges are those of the whole drawing rectangle. The box only says
        // where a character starts and does not cut it to its cell.
        EXPECT_EQ(drawn[i].args, (std::vector<long>{expected[i].left, expected[i].top, 10000, -5000, DT_VCENTER}));
        EXPECT_EQ(drawn[i].font.lfHeight, expected[i].fontHeight);
        EXPECT_EQ(drawn[i].bkMode, OPAQUE);
        EXPECT_EQ(drawn[i].bkColor, 0xFFFFFFu);
    }
}

TEST(Drawing, ChargesAreRaisedAfterTheLabel)
{
    // A negative charge's sign is a bar of the small font's stroke (1050 *
    // 0.07 = 73, drawn 72 thick) in the cell a plus sign takes, after the
    // magnitude; a positive charge is written.
    struct Case {
        int charge;
        const char* text;
        bool minusBar;
    };
    // A magnitude of 1 is left out, so -1 shows the bar alone and +1 only the sign. INT_MIN has no
    // positive counterpart in an int, so its ten digits show that the magnitude is worked out in a
    // wider type.
    const Case cases[] = {{-2, "2", true}, {1, "+", false}, {-1, nullptr, true}, {2, "2+", false},
                          {-3, "3", true}, {INT_MIN, "2147483648", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        CMolecule molecule = pair("O", "C", 1);
        molecule.GetAtomAt(0).m_charge = c.charge;
        // Without hydrogens the label is the O alone, so the charge starts one character width
        // after the start of the O, at 3510.
        molecule.GetAtomAt(0).SetNumHydrogens(0);
        RecordingDC dc;
        molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        const std::vector<RecordedCall> drawn = drawnTextCalls(dc);
        const long left = 3152 - 358 + 716;
        // The raised top is 477 above the label's own top: -2500 + 788 + 477 = -1235.
        const long raisedTop = -2500 + 788 + 477;
        ASSERT_EQ(drawn.size(), c.text != nullptr ? 2u : 1u);
        EXPECT_EQ(drawn[0].text, "O");
        if (c.text != nullptr) {
            EXPECT_EQ(drawn[1].text, c.text);
            EXPECT_EQ(drawn[1].args[0], left);
            EXPECT_EQ(drawn[1].args[1], raisedTop);
            EXPECT_EQ(drawn[1].font.lfHeight, -1050);
        }
        const std::vector<RecordedCall> fills = dc.callsNamed("FillRect");
        // The plus sign is text, so a positive charge needs no filled rectangles.
        if (!c.minusBar) {
            EXPECT_TRUE(fills.empty());
            continue;
        }
        // The cell filled with the background, then the bar in the text colour.
        ASSERT_EQ(fills.size(), 2u);
        // The sign follows the digits, each 477 wide: for -2 it starts at 3510 + 477 = 3987, for
        // -1 directly at 3510.
        const long signLeft = left + (c.text != nullptr ? 477 * static_cast<long>(std::string(c.text).size()) : 0);
        // The order of the fills matters: the background would cover the bar if it came second.
        // The rectangles are y up, with the top edge first, and the last argument is the colour.
        EXPECT_EQ(fills[0].args, (std::vector<long>{signLeft, raisedTop, signLeft + 477, raisedTop - 1050, 0xFFFFFF}));
        const long middle = raisedTop - 525;
        // The bar is centred in its cell, from 36 above the middle to 36 below it, and keeps 39
        // free at each side, so it is 477 - 78 = 399 long.
        EXPECT_EQ(fills[1].args, (std::vector<long>{signLeft + 39, middle + 36, signLeft + 477 - 39, middle - 36, 0}));
    }
}

// The whole symbol has to be compared and not just its first letter, or chlorine and calcium would
// be taken for carbon and lose their labels. The first atom is a bonded carbon, so the first text
// belongs to the chlorine.
TEST(Drawing, OnlyPlainCarbonIsUnlabelled)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(
        molfileText({{"C", 0.0, 0.0}, {"Cl", 1.0, 0.0}, {"Ca", 2.0, 0.0}}, {{1, 2, 1}})));
    RecordingDC dc;
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    std::vector<std::string> texts = dc.drawnTexts();
    // Only the first four texts are compared, so hydrogens written after the calcium do not matter
    // here.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              (std::vector<std::string>{"C", "l", "C", "a"}));
}

TEST(Drawing, WaterShowsTheHydrogenCountInTheSmallFont)
{
    CMolecule water;
    ASSERT_TRUE(water.ParseLines(molfileText({{"O", 0.0, 0.0}}, {})));
    // The file names no hydrogens; reading it fills the open valences of the oxygen with two.
    ASSERT_EQ(water.GetAtomAt(0).GetNumHydrogens(), 2);
    RecordingDC dc;
    water.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    const std::vector<RecordedCall> drawn = drawnTextCalls(dc);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "O");
    EXPECT_EQ(drawn[1].text, "H");
    EXPECT_EQ(drawn[2].text, "2");
    EXPECT_EQ(drawn[0].font.lfHeight, drawn[1].font.lfHeight);
    // Heights are negative em sizes, so the greater value, -1050 against -1576, is the smaller
    // font.
    EXPECT_GT(drawn[2].font.lfHeight, drawn[1].font.lfHeight);  // smaller em
    EXPECT_LT(drawn[2].args[1], drawn[1].args[1]);              // lowered
    // The digit starts one full label character after the H, although it is narrower itself.
    EXPECT_EQ(drawn[2].args[0], drawn[1].args[0] + drawn[1].font.lfWidth);
}

TEST(Drawing, AtomLabels)
{
    struct Case {
        const char* symbol;
        int hydrogens;
        int radical;
        const char* label;
    };
    // The label text writes a radical as colons, as many as its value. Values outside the range of
    // a radical, such as -1 and 9999, add nothing, so a broken value cannot produce a label of
    // thousands of characters.
    const Case cases[] = {
        {"N", 2, 0, "NH2"}, {"O", 1, 0, "OH"},  {"O", 0, 1, "O:"},   {"C", 3, 0, "CH3"},
        {"C", 0, 3, "C:::"}, {"O", 0, -1, "O"}, {"O", 0, 9999, "O"}, {"N", 12, 0, "NH12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(molfileText({{c.symbol, 0.0, 0.0}}, {})));
        molecule.GetAtomAt(0).SetNumHydrogens(static_cast<short>(c.hydrogens));
        molecule.GetAtomAt(0).m_radical = c.radical;
        EXPECT_EQ(T::atomLabel(molecule, 0), c.label);
    }
    CMolecule molecule;
    // An index without an atom gives an empty text, here in a molecule that has no atoms at all.
    EXPECT_EQ(T::atomLabel(molecule, 0), "");
}

TEST(Drawing, NumbersReplaceLabelsOnEveryAtom)
{
    CMolecule molecule = pair("C", "O", 1);
    // Atom 0 shows the number the user gave it. Atom 1 has none and falls back to its position in
    // the list, counted from 1, so it shows 2.
    molecule.GetAtomAt(0).SetUserNumber(7);
    RecordingDC dc;
    molecule.DrawWithNumbers(&dc, rectAtScale2463(), 0xFFFFFF);
    const std::vector<RecordedCall> drawn = drawnTextCalls(dc);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "7");
    // A number starts a whole character width of 716 left of the atom, where a label starts half a
    // width left of it. The top is the same.
    EXPECT_EQ(drawn[0].args, (std::vector<long>{3152 - 716, -2500 + 788, 10000, -5000, DT_VCENTER}));
    EXPECT_EQ(drawn[1].text, "2");
    EXPECT_EQ(drawn[1].args, (std::vector<long>{6846 - 716, -2500 + 788, 10000, -5000, DT_VCENTER}));
    // The bond is drawn as in the view with labels; only the texts change.
    EXPECT_EQ(dc.count("Polyline"), 1);
}

TEST(Drawing, CarbonIsLabelledWhenAloneChargedOrRadical)
{
    struct Case {
        const char* name;
        CString text;
        std::vector<std::string> texts;
    };
    // A bonded carbon is labelled once a charge, a radical or an isotope has to be shown beside
    // it, and its hydrogens then appear too. A radical value of 4 marks nothing, so it must not
    // bring up a label either.
    const Case cases[] = {
        {"methane without its hydrogens", molfileText({{"C", 0.0, 0.0}}, {}), {"C", "H", "4"}},
        {"ethane", molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}), {}},
        {"methanol", molfileText({{"C", 0.0, 0.0}, {"O", 1.5, 0.0}}, {{1, 2, 1}}), {"O", "H"}},
        {"ethyl cation", molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}, {"M  CHG  1   1   1"}),
         {"C", "H", "2", "+"}},
        {"ethyl anion", molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}, {"M  CHG  1   2  -1"}),
         {"C", "H", "2"}},  // and a minus bar
        {"ethyl radical", molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}, {"M  RAD  1   1   2"}),
         {"C", "H", "2"}},  // and a dot
        {"radical value that marks nothing",
         molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}, {"M  RAD  1   1   4"}), {}},
        {"carbon 13", molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}, {"M  ISO  1   1  13"}),
         {"13", "C", "H", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(c.text));
        RecordingDC dc;
        molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        // The lists hold texts only. The minus sign is a filled bar and the radical a dot, so
        // neither appears among them.
        EXPECT_EQ(dc.drawnTexts(), c.texts);
    }
}

TEST(Drawing, CarbonWithoutABondToAnotherAtomIsLabelled)
{
    // Bonds that name no atom, or the carbon itself twice, join it to nothing.
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 1, 1}, {1, 3, 1}, {0, 2, 1}})));
    RecordingDC dc;
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    const std::vector<RecordedCall> drawn = drawnTextCalls(dc);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front().text, "C");
    EXPECT_EQ(drawn.front().args[0], 3152 - 358);
    // The second carbon is named by one bond whose other end is atom 0. As that is no atom, it
    // counts as unbonded too, and both carbons are written.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const RecordedCall& call) { return call.text == "C"; }), 2);
}

TEST(Drawing, OneCarbonShowsItsNumberWithNumbers)
{
    CMolecule methane;
    ASSERT_TRUE(methane.ParseLines(molfileText({{"C", 0.0, 0.0}}, {})));
    RecordingDC dc;
    methane.DrawWithNumbers(&dc, rectAtScale2463(), 0xFFFFFF);
    EXPECT_EQ(dc.count("Polyline"), 0);
    EXPECT_EQ(dc.drawnTexts(), std::vector<std::string>{"1"});
    // The spacing is set by drawing a multiple bond, so without bonds it stays 0.
    EXPECT_EQ(T::bondSpacing(methane), 0);
}

TEST(Drawing, OnlyYUpRectanglesAreDrawn)
{
    CMolecule molecule = pair("O", "N", 1);
    RecordingDC dc;
    molecule.Draw(&dc, CRect(0, 0, 100, -100), 0xFFFFFF);
    EXPECT_FALSE(dc.calls().empty());
    const double scale = T::scale(molecule);

    // The first rectangle has its top below its bottom, the second its right edge left of its left
    // edge.
    const CRect rejected[] = {CRect(0, -100, 100, 0), CRect(100, 0, 0, -100)};
    for (const CRect& rect : rejected) {
        dc.clear();
        molecule.Draw(&dc, rect, 0xFFFFFF);
        // The check comes before anything else: the context gets no call, not even one for the map
        // mode, and the mapping of the last good drawing still answers for the positions of the
        // atoms.
        EXPECT_TRUE(dc.calls().empty());
        EXPECT_EQ(T::scale(molecule), scale);  // the last mapping stays
        EXPECT_EQ(T::drawRect(molecule), CRect(0, 0, 100, -100));
    }
}

TEST(Drawing, MappingModeIsSetAndRestoredExceptOnAMetafile)
{
    CMolecule molecule = pair("O", "N", 2);
    RecordingDC screen;
    molecule.Draw(&screen, rectAtScale2463(), 0xFFFFFF);
    const std::vector<RecordedCall> modes = screen.callsNamed("SetMapMode");
    // The first call switches to MM_HIMETRIC for the drawing and the second puts back the MM_TEXT
    // found before.
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].args[0], MM_HIMETRIC);
    EXPECT_EQ(modes[1].args[0], MM_TEXT);
    EXPECT_EQ(screen.callsNamed("Polyline")[0].mapMode, MM_HIMETRIC);
    EXPECT_EQ(screen.GetMapMode(), MM_TEXT);

    // The flag makes the recording context pass for a metafile. Its map mode is left alone, while
    // the same bonds and texts are drawn.
    RecordingDC metafile(true);
    molecule.Draw(&metafile, rectAtScale2463(), 0xFFFFFF);
    EXPECT_EQ(metafile.count("SetMapMode"), 0);
    EXPECT_EQ(metafile.count("Polyline"), 2);
    EXPECT_EQ(metafile.drawnTexts().size(), screen.drawnTexts().size());
}

TEST(Drawing, LeavesBackgroundSetAndRestoresEverythingElse)
{
    CMolecule molecule = pair("O", "N", 2);
    RecordingDC dc;
    // Every setting gets a value that differs from what the drawing uses, so an unchanged value
    // afterwards proves that it was restored and not merely never touched.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(1, 2, 3));
    const CPen pen(PS_DASH, 3, RGB(9, 9, 9));
    dc.SelectObject(pen);
    const CFont font = dc.GetCurrentFont();
    const CBrush brush = dc.GetCurrentBrush();
    molecule.DrawSelectionsAndGroups(&dc, rectAtScale2463(), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetBkColor(), RGB(10, 20, 30));
    // The background colour and the opaque mode are the two settings a drawing leaves changed. A
    // caller that needs the old ones has to save them itself.
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_TRUE(dc.GetCurrentPen() == pen);
    EXPECT_TRUE(dc.GetCurrentFont() == font);
    EXPECT_TRUE(dc.GetCurrentBrush() == brush);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    // Bonds use the caller's pen.
    EXPECT_EQ(dc.callsNamed("Polyline")[0].pen.lopnStyle, static_cast<UINT>(PS_DASH));
}

TEST(Drawing, EmptyMoleculeDrawsNothingAndKeepsItsState)
{
    CMolecule drawn = pair("O", "N", 2);
    RecordingDC dc;
    drawn.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    // A failed read leaves no atoms; a new molecule has none either.
    CMolecule failed = drawn;
    // The copy comes from a molecule already drawn and then loses its atoms in the failed read, so
    // it can still hold the values of an earlier drawing, unlike the fresh one.
    EXPECT_FALSE(failed.ParseLines("not a molfile"));
    CMolecule fresh;
    for (CMolecule* molecule : {&fresh, &failed}) {
        // The values are read before the drawing because the two molecules may start from
        // different ones. The test only asks that the drawing does not change them.
        const double scale = T::scale(*molecule);
        const LOGFONTA font = T::logFont(*molecule);
        dc.clear();
        molecule->Draw(&dc, CRect(0, 0, 500, -500), 0xFFFFFF);
        molecule->DrawWithNumbers(&dc, CRect(0, 0, 500, -500), 0xFFFFFF);
        molecule->DrawSelectionsAndGroups(&dc, CRect(0, 0, 500, -500), 0xFFFFFF);
        // None of the three views may touch the context for a molecule without atoms.
        EXPECT_TRUE(dc.calls().empty());
        EXPECT_EQ(T::scale(*molecule), scale);
        EXPECT_EQ(T::logFont(*molecule).lfHeight, font.lfHeight);
        EXPECT_EQ(T::logFont(*molecule).lfWidth, font.lfWidth);
    }
}

TEST(Drawing, BondsNamingNoAtomAreNotDrawn)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(
        molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}, {1, 0, 1}, {0, 2, 2}, {1, 3, 1}, {5, 2, 2}})));
    // These values are written after the read to reach the extremes of int. The index check has to
    // reject them without overflowing, and bonds 1 to 4 then add no line to that of bond 0.
    molecule.GetBondAt(3).m_atom2 = INT_MAX;
    molecule.GetBondAt(4).m_atom1 = -4;
    RecordingDC dc;
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, points(3152, -2500, 6846, -2500));
}

TEST(Drawing, MultipleBondLines)
{
    // A horizontal bond 2000 long: spacing 100, offsets along y.
    struct Case {
        int order;
        std::vector<long> offsets;
    };
    // The outer lines of a triple bond lie two spacings from the axis, so neighbouring lines are
    // 200 apart, as in a double bond. Orders of 0 and below are drawn as a single bond.
    const Case cases[] = {
        {1, {0}},
        {0, {0}},
        {-3, {0}},
        {2, {-100, 100}},
        {3, {-200, 0, 200}},
        {4, {-100, 100}},  // aromatic: the second line dashed
        {9, {0}},          // a type beyond the molfile's: one dotted line
        {INT_MAX, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        CMolecule molecule;
        RecordingDC dc;
        // The bond is drawn directly between given points, without a mapping, so the expected
        // numbers follow from its length alone: 2000 / 20 = 100.
        T::drawBond(molecule, &dc, 0, 0, 2000, 0, c.order);
        const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
        ASSERT_EQ(lines.size(), c.offsets.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].args, points(0, c.offsets[k], 2000, c.offsets[k]));
            // Of an aromatic bond only the second line is dashed; the first keeps the solid
            // default pen, as do the lines of plain bonds.
            const UINT style = c.order == 4 && k == 1 ? PS_DASH : c.order > 8 ? PS_DOT : PS_SOLID;
            EXPECT_EQ(lines[k].pen.lopnStyle, style) << "line " << k;
        }
    }
}

TEST(Drawing, AromaticBondDashesTheCallersPen)
{
    struct Case {
        int style;
        UINT dashedStyle;
    };
    // The dashed line takes its width and colour from the caller's pen and changes only the style.
    // A null pen stays null, or a bond meant to be invisible would show half of its lines.
    for (const Case& c : {Case{PS_SOLID, PS_DASH}, Case{PS_DOT, PS_DASH}, Case{PS_NULL, PS_NULL}}) {
        SCOPED_TRACE(c.style);
        CMolecule benzeneBond = pair("C", "C", 4);
        RecordingDC dc;
        const CPen pen(c.style, 30, RGB(200, 0, 0));
        dc.SelectObject(pen);
        benzeneBond.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].pen.lopnStyle, static_cast<UINT>(c.style));
        EXPECT_EQ(lines[1].pen.lopnStyle, c.dashedStyle);
        EXPECT_EQ(lines[1].pen.lopnWidth.x, 30);
        EXPECT_EQ(lines[1].pen.lopnColor, RGB(200, 0, 0));
        // The dashed pen is selected for the second line only, and the caller's pen is back
        // afterwards.
        EXPECT_TRUE(dc.GetCurrentPen() == pen);
    }
}

TEST(Drawing, SpacingComesFromTheFirstMultipleBondLongEnough)
{
    CMolecule molecule;
    RecordingDC dc;
    // 19 / 20 truncates to 0, which also means that no spacing is set yet, so the next multiple
    // bond can still choose it.
    T::drawBond(molecule, &dc, 0, 0, 19, 0, 2);  // too short: spacing stays 0
    EXPECT_EQ(T::bondSpacing(molecule), 0);
    T::drawBond(molecule, &dc, 0, 0, 0, 400, 2);  // vertical: offsets along x
    EXPECT_EQ(T::bondSpacing(molecule), 20);
    // On its own this bond would give 4000 / 20 = 200. The spacing of 20 stays, so that all
    // multiple bonds of a picture look alike.
    T::drawBond(molecule, &dc, 0, 0, 4000, 0, 3);  // kept
    EXPECT_EQ(T::bondSpacing(molecule), 20);
    const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2].args, points(20, 0, 20, 400));  // right-hand side going up
    EXPECT_EQ(lines[3].args, points(-20, 0, -20, 400));
}

TEST(Drawing, SpacingOfLongBondsIsComputedIn64Bits)
{
    struct Case {
        int x1, y1, x2, y2;
        int spacing;
    };
    // In the second case even the difference of the x values, 4 * 10^9, exceeds an int. In the
    // last the sum of the squares passes 64 bits and stops at 2^64 - 1; its root is about 2^32,
    // and 2^32 / 20 gives 214748364.
    const Case cases[] = {
        {0, 0, 100000, 0, 5000},                      // squared length 10^10
        {-2000000000, 0, 2000000000, 0, 200000000},   // length 4 * 10^9
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 214748364},  // squared sum saturates
    };
    for (const Case& c : cases) {
        CMolecule molecule;
        RecordingDC dc;
        T::drawBond(molecule, &dc, c.x1, c.y1, c.x2, c.y2, 2);
        EXPECT_EQ(T::bondSpacing(molecule), c.spacing);
        EXPECT_EQ(dc.count("Polyline"), 2);
    }
    CMolecule molecule;
    RecordingDC dc;
    // Offsets near the end of the range saturate instead of wrapping.
    T::drawBond(molecule, &dc, -2000000000, INT_MIN + 5, 2000000000, INT_MIN + 5, 3);
    const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
    ASSERT_EQ(lines.size(), 3u);
    // The spacing is 4 * 10^9 / 20 = 200000000 and the outer lines lie twice that from the axis.
    // The first would fall 400000000 below a bond only 5 above the lowest int, so it stops at
    // INT_MIN.
    EXPECT_EQ(lines[0].args, points(-2000000000, INT_MIN, 2000000000, INT_MIN));
    EXPECT_EQ(lines[2].args, points(-2000000000, INT_MIN + 5 + 400000000, 2000000000, INT_MIN + 5 + 400000000));
}

TEST(Drawing, WithoutMultipleBondsTheSpacingIsZero)
{
    CMolecule molecule = pair("C", "C", 2);
    RecordingDC dc;
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    ASSERT_EQ(T::bondSpacing(molecule), 184);
    CMolecule single = pair("C", "C", 1);
    single.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    // The spacing belongs to the molecule and not to the context: the 184 of the double bond drawn
    // before on the same dc does not carry over.
    EXPECT_EQ(T::bondSpacing(single), 0);
}

}  // namespace

// Stereo marks are seen from the bond's first atom: a wedge widens towards
// the second atom, a hashed wedge's rungs grow towards it.
TEST(Drawing, StereoBondsAreDrawnFromTheFirstAtom)
{
    // At scale 2463 a wedge's half base is 369, rungs 493 apart, a wave 246 high.
    struct Case {
        const char* name;
        int order;
        int stereo;
        bool reversed;
    };
    // The last two cases pair a mark with a bond it means nothing for: a wedge on a double bond,
    // and a value of 2 on a single bond.
    const Case cases[] = {
        {"wedge", 1, 1, false}, {"wedge from the second atom", 1, 1, true}, {"hash", 1, 6, false},
        {"hash from the second atom", 1, 6, true}, {"either", 1, 4, false}, {"double, either geometry", 2, 3, false},
        {"a wedge mark on a double bond", 2, 1, false}, {"an unknown mark", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMolecule molecule = pair("C", "C", c.order);
        Bond& bond = molecule.GetBondAt(0);
        bond.m_stereo = c.stereo;
        if (c.reversed) {
            // Swapping the two atoms leaves both in place but starts the bond at the right one, so
            // the narrow end moves to 6846.
            std::swap(bond.m_atom1, bond.m_atom2);
        }
        RecordingDC dc;
        const CPen pen(PS_SOLID, 20, RGB(200, 0, 0));
        dc.SelectObject(pen);
        const CBrush brush = dc.GetCurrentBrush();
        molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        const long narrow = c.reversed ? 6846 : 3152;
        const long wide = c.reversed ? 3152 : 6846;
        // Seen from the right atom, the bond runs to the left and its right-hand side is up, so
        // the sign turns.
        const long across = c.reversed ? -369 : 369;  // the right-hand side going from the first atom
        const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
        const std::vector<RecordedCall> polygons = dc.callsNamed("Polygon");
        if (c.stereo == 1 && c.order == 1) {
            ASSERT_EQ(polygons.size(), 1u);
            EXPECT_TRUE(lines.empty());
            // The corners are the tip at the first atom, then the right and the left end of the
            // base at the second.
            EXPECT_EQ(polygons[0].args, (std::vector<long>{narrow, -2500, wide, -2500 - across, wide, -2500 + across}));
            EXPECT_EQ(polygons[0].brush.lbColor, RGB(200, 0, 0));  // filled in the pen's colour
            // Filling the wedge needs a brush in the pen's colour, and the caller's brush has to
            // be selected again afterwards.
            EXPECT_TRUE(dc.GetCurrentBrush() == brush);
        } else if (c.stereo == 6) {
            EXPECT_TRUE(polygons.empty());
            // 3694 / 493 is 7.49, so seven rungs fit.
            ASSERT_EQ(lines.size(), 7u);  // 3694 long, a rung every 493
            long previousHalf = 0;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(lines[k].args[0], lines[k].args[2]);  // across the bond
                const long half = std::labs(lines[k].args[1] - lines[k].args[3]) / 2;
                // Starting from 0, this also requires that the first rung near the narrow end has
                // a length of its own.
                EXPECT_GT(half, previousHalf);
                previousHalf = half;
            }
            // The last rung lies exactly at the second atom and is as wide as the base of a solid
            // wedge.
            EXPECT_EQ(lines.back().args, points(wide, -2500 - across, wide, -2500 + across));
        } else if (c.stereo == 4) {
            ASSERT_EQ(lines.size(), 1u);
            // The wave is one Polyline of many points, recorded as x and y in turn. It starts and
            // ends exactly on the atoms.
            const std::vector<long>& wave = lines[0].args;
            ASSERT_GT(wave.size(), 20u);
            EXPECT_EQ(std::vector<long>(wave.begin(), wave.begin() + 2), (std::vector<long>{3152, -2500}));
            EXPECT_EQ(std::vector<long>(wave.end() - 2, wave.end()), (std::vector<long>{6846, -2500}));
            long highest = 0;
            // Odd positions hold the y values; the largest distance from the axis at -2500 is the
            // height of the wave.
            for (std::size_t k = 1; k < wave.size(); k += 2) {
                highest = std::max(highest, std::labs(wave[k] + 2500));
            }
            EXPECT_EQ(highest, 246);
        } else if (c.stereo == 3) {
            ASSERT_EQ(lines.size(), 2u);
            // The lines of a double bond of unknown geometry cross: each starts one spacing of 184
            // to one side of the axis and ends as far to the other.
            EXPECT_EQ(lines[0].args, points(3152, -2500 - 184, 6846, -2500 + 184));
            EXPECT_EQ(lines[1].args, points(3152, -2500 + 184, 6846, -2500 - 184));
        } else {
            // Marks that mean nothing for the bond draw it plainly.
            EXPECT_TRUE(polygons.empty());
            // A plain bond has as many lines as its order, so two for the double bond and one for
            // the single bond.
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.order));
        }
    }
}

// The wedge is filled by a brush made from the pen's colour, which would show even though a null
// pen draws no outline. The polygon therefore has to be left out altogether.
TEST(Drawing, AWedgeWithANullPenIsNotDrawn)
{
    CMolecule molecule = pair("C", "C", 1);
    molecule.GetBondAt(0).m_stereo = 1;
    RecordingDC dc;
    dc.SelectObject(CPen(PS_NULL, 0, 0));
    molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    EXPECT_EQ(dc.count("Polygon"), 0);
}

TEST(Drawing, QueryBondsShowTheirAlternativesDotted)
{
    // A horizontal bond 2000 long: spacing 100; line m lies m spacings to the
    // right (below) of the axis.
    struct Line {
        long x1, y1, x2, y2;
        UINT style;
    };
    struct Case {
        int type;
        std::vector<Line> lines;
    };
    // Types 6 and 7 change in the middle of the bond, at x = 1000. Type 6 is one line on the axis
    // up to there and an aromatic pair beyond it. Type 7 has one solid line throughout, and a
    // second that turns from solid to dotted.
    const Case cases[] = {
        {5, {{0, -100, 2000, -100, PS_SOLID}, {0, 100, 2000, 100, PS_DOT}}},  // single or double
        {6, {{0, 0, 1000, 0, PS_SOLID}, {1000, -100, 2000, -100, PS_SOLID}, {1000, 100, 2000, 100, PS_DOT}}},
        {7, {{0, -100, 2000, -100, PS_SOLID}, {0, 100, 1000, 100, PS_SOLID}, {1000, 100, 2000, 100, PS_DOT}}},
        {8, {{0, 0, 2000, 0, PS_DOT}}},  // any
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMolecule molecule;
        RecordingDC dc;
        T::drawBond(molecule, &dc, 0, 0, 2000, 0, c.type);
        const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(lines[k].args, points(c.lines[k].x1, c.lines[k].y1, c.lines[k].x2, c.lines[k].y2));
            EXPECT_EQ(lines[k].pen.lopnStyle, c.lines[k].style);
        }
        // Type 8 is a single line on the axis, so it needs no spacing and must not fix one for the
        // bonds drawn later.
        EXPECT_EQ(T::bondSpacing(molecule), c.type == 8 ? 0 : 100);
    }
}

TEST(Drawing, IsotopesShowTheirMassNumberRaisedBeforeTheSymbol)
{
    struct Case {
        const char* symbol;
        const char* isotopeLine;
        std::vector<std::string> texts;
    };
    // The symbols D and T already stand for the masses 2 and 3, so a number appears only if it
    // says something else, as mass 3 does on D. A mass of 0 means that none was given, and the
    // carbon stays without a label.
    const Case cases[] = {
        {"C", "M  ISO  1   1  13", {"13", "C", "H", "3"}},  // carbon is labelled for its isotope
        {"H", "M  ISO  1   1   2", {"2", "H"}},
        {"O", "M  ISO  1   1  18", {"18", "O", "H"}},
        {"C", "M  ISO  1   1   0", {}},  // no isotope chosen
        {"D", "", {"D"}},                   // deuterium's symbol says it
        {"T", "M  ISO  1   1   3", {"T"}},
        {"D", "M  ISO  1   1   3", {"3", "D"}},  // not what the symbol says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.isotopeLine);
        CMolecule molecule;
        std::vector<std::string> properties;
        if (*c.isotopeLine != '\0') {
            properties.push_back(c.isotopeLine);
        }
        ASSERT_TRUE(molecule.ParseLines(
            molfileText({{c.symbol, 0.0, 0.0}, {"C", 1.5, 0.0}}, {{1, 2, 1}}, properties)));
        RecordingDC dc;
        molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        EXPECT_EQ(dc.drawnTexts(), c.texts);
        // A case with fewer than two texts has no mass number whose place could be checked.
        if (c.texts.size() < 2) {
            continue;
        }
        const RecordedCall massNumber = drawnTextCalls(dc)[0];
        const long width = 477 * static_cast<long>(c.texts[0].size());
        // The number grows to the left, so the symbol stays centred on its atom whatever its
        // length. The two digits of 13 take 954, so the text starts at 2794 - 954 = 1840.
        EXPECT_EQ(massNumber.args[0], 3152 - 358 - width);  // ends where the symbol starts
        EXPECT_EQ(massNumber.args[1], -2500 + 788 + 477);   // raised as a charge is
        EXPECT_EQ(massNumber.font.lfHeight, -1050);
    }
}

TEST(Drawing, RadicalsAreDotsAfterTheLabel)
{
    // Dots of radius 110 (0.07 of the label height 1576), the first 220 past
    // the label, two of them stacked 330 apart about the label's middle.
    struct Case {
        int radical;
        std::vector<long> centresY;
    };
    // A value of 2 is one unpaired electron and gives one dot; 1 and 3 both stand for two
    // electrons and look the same. The values 4 and 0 draw none.
    const Case cases[] = {
        {2, {-2500}}, {1, {-2500 + 165, -2500 - 165}}, {3, {-2500 + 165, -2500 - 165}}, {4, {}}, {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radical);
        CMolecule molecule = pair("O", "C", 1);
        molecule.GetAtomAt(0).m_radical = c.radical;
        molecule.GetAtomAt(0).SetNumHydrogens(0);
        // The charge is there to show where the text continues after the dots. A charge of -1 is a
        // bar without digits, so its cell begins right at that place.
        molecule.GetAtomAt(0).m_charge = -1;
        RecordingDC dc;
        dc.SetTextColor(RGB(0, 0, 90));
        const CBrush brush = dc.GetCurrentBrush();
        molecule.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
        // The label text writes radicals as colons, but the drawing replaces them by dots, so the
        // O is the only text left.
        EXPECT_EQ(dc.drawnTexts(), std::vector<std::string>{"O"});  // no colons
        const std::vector<RecordedCall> dots = dc.callsNamed("Ellipse");
        ASSERT_EQ(dots.size(), c.centresY.size());
        // The label ends at 3152 - 358 + 716 = 3510, and the centres of the dots lie 220 beyond
        // it, at 3730.
        const long x = 3152 - 358 + 716 + 220;
        for (std::size_t k = 0; k < dots.size(); ++k) {
            const long y = c.centresY[k];
            EXPECT_EQ(dots[k].args, (std::vector<long>{x - 110, y + 110, x + 110, y - 110}));
            // The dots are filled in the text colour, set to a value of its own above so that a
            // fixed black would be noticed.
            EXPECT_EQ(dots[k].brush.lbColor, RGB(0, 0, 90));
        }
        // The charge follows the dots.
        const std::vector<RecordedCall> fills = dc.callsNamed("FillRect");
        ASSERT_EQ(fills.size(), 2u);
        // The charge starts 220 after the centres of the dots, at 3950. Without dots it follows
        // the label directly at 3510, so a radical value that marks nothing leaves no gap.
        EXPECT_EQ(fills[0].args[0], dots.empty() ? 3152 - 358 + 716 : x + 220);
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 90));
        EXPECT_TRUE(dc.GetCurrentBrush() == brush);
    }
}
