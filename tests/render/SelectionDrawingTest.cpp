// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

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

// Keeps the values in the order given and checks none of them, so tests can also pass negative or
// too large indices.
Array<int> indices(std::initializer_list<int> values)
{
    Array<int> result;
    for (int value : values) {
        result.Add(value);
    }
    return result;
}

// The arguments a recorded square or disc has when centred on p, in the order left, lower y,
// right, higher y. For (6846, -2500) and 246 that is 6600, -2746, 7092, -2254.
std::vector<long> box(CPoint p, long half)
{
    return {p.x - half, p.y - half, p.x + half, p.y + half};
}

// A carbon and an oxygen 1.5 apart with a double bond, which
// rectAtScale2463() draws at scale 2463.0541871921178, and a chain of three
// carbons with a single and a double bond.
class SelectionDrawing : public ::testing::Test {
protected:
    // Bonds in the molfile text count atoms from 1, while selections and groups in the tests below
    // count them from 0: the oxygen of pair is atom 2 in its bond and index 1 in a selection.
    void SetUp() override
    {
        ASSERT_TRUE(pair.ParseLines(molfileText({{"C", 0.0, 0.0}, {"O", 1.5, 0.0}}, {{1, 2, 2}})));
        ASSERT_TRUE(chain.ParseLines(
            molfileText({{"C", 0.0, 0.0}, {"C", 1.5, 0.0}, {"C", 3.0, 0.0}}, {{1, 2, 1}, {2, 3, 2}})));
    }

    // Draws with selection and groups and returns the recording.
    RecordingDC& drawn(CMolecule& molecule)
    {
        // Without this, a second drawing in the same test would add to the first, and the counts
        // would cover both. The reference returned is to the fixture's own recorder, so copy what
        // you need before drawing again.
        dc.clear();
        molecule.DrawSelectionsAndGroups(&dc, rectAtScale2463(), 0xFFFFFF);
        return dc;
    }

    CMolecule pair;
    CMolecule chain;
    RecordingDC dc;
};

TEST_F(SelectionDrawing, SelectedAtomsGetRedSquaresOfHalfSide246)
{
    // Index 1 is the oxygen, at (6846, -2500). The expected half side is a tenth of the scale with
    // the fraction dropped: 2463.05 / 10 gives 246.
    pair.SetAtomSelection(1, true);
    drawn(pair);
    const std::vector<RecordedCall> squares = dc.callsNamed("Rectangle");
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].args, box(CPoint(6846, -2500), 246));
    EXPECT_EQ(squares[0].brush.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(squares[0].pen.lopnWidth.x, 1);
    EXPECT_EQ(squares[0].pen.lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(squares[0].pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    // The square lies over the label of the same atom.
    std::vector<std::string> names;
    // Only squares and texts are collected, in drawing order. A square that comes last was painted
    // after the label and so covers it.
    for (const RecordedCall& call : dc.calls()) {
        if (call.name == "Rectangle" || call.name == "DrawText") {
            names.push_back(call.name);
        }
    }
    EXPECT_EQ(names.back(), "Rectangle");
}

TEST_F(SelectionDrawing, WithoutSelectionThePenAndBrushAreStillSelectedAndRestored)
{
    // Copies taken before drawing, to compare with what the device context holds afterwards.
    const CPen pen = dc.GetCurrentPen();
    const CBrush brush = dc.GetCurrentBrush();
    drawn(pair);
    EXPECT_EQ(dc.count("Rectangle"), 0);
    // Two selections of each kind: one puts the overlay's object in, the other puts the caller's
    // back, even though no square is drawn between them.
    EXPECT_EQ(dc.count("SelectPen"), 2);
    EXPECT_EQ(dc.count("SelectBrush"), 2);
    EXPECT_TRUE(dc.GetCurrentPen() == pen);
    EXPECT_TRUE(dc.GetCurrentBrush() == brush);
}

TEST_F(SelectionDrawing, GroupDiscsBondsAndName)
{
    // The group belongs to method 3, so that method has to be made current before its group shows.
    pair.AddNewMethod(3, "m");
    pair.SetCurrentMethod(3);
    pair.SetAtomsForFuncGroup(3, "carbonyl", indices({0, 1}));
    const COLORREF color = CMolecule::s_groupColors[0];
    drawn(pair);

    const std::vector<RecordedCall> discs = dc.callsNamed("Ellipse");
    ASSERT_EQ(discs.size(), 2u);
    // The half side is a fifth of the scale with the fraction dropped, 2463.05 / 5 giving 492,
    // twice that of a selection square.
    EXPECT_EQ(discs[0].args, box(CPoint(3152, -2500), 492));
    EXPECT_EQ(discs[1].args, box(CPoint(6846, -2500), 492));
    EXPECT_EQ(discs[0].brush.lbColor, color);
    EXPECT_EQ(discs[0].pen.lopnWidth.x, 0);  // the caller's pen outlines the discs

    // The double bond again, in a pen of width 164 and the group's colour.
    const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].args, lines[0].args);
    EXPECT_EQ(lines[3].args, lines[1].args);
    EXPECT_EQ(lines[2].pen.lopnWidth.x, 164);
    EXPECT_EQ(lines[2].pen.lopnColor, color);

    const RecordedCall name = drawnTextCalls(dc).back();
    EXPECT_EQ(name.text, "carbonyl");
    // The text starts at the mean of the atom positions, (3152 + 6846) / 2 = 4999 across and -2500
    // down. The right and bottom edges are those of the drawing rectangle.
    EXPECT_EQ(name.args, (std::vector<long>{(3152 + 6846) / 2, -2500, 10000, -5000, DT_VCENTER}));
    EXPECT_EQ(name.textColor, color);
    EXPECT_EQ(name.bkMode, OPAQUE);
    EXPECT_EQ(name.bkColor, 0xFFFFFFu);
    // The group's text colour must not leak into what is drawn next.
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
}

TEST_F(SelectionDrawing, OneAtomGroupIsNamedAtTheAtomAndRecolorsNoBond)
{
    // No method is added or made current here: a fresh molecule shows the groups stored under -1.
    chain.SetAtomsForFuncGroup(-1, "one", indices({1}));
    drawn(chain);
    EXPECT_EQ(dc.count("Ellipse"), 1);
    EXPECT_EQ(dc.count("Polyline"), 3);  // the single and the double bond, once each
    // The mean over a single atom is that atom's own position.
    const CPoint atom = T::getAtomCoords(chain, 1);
    const RecordedCall name = drawnTextCalls(dc).back();
    EXPECT_EQ(name.text, "one");
    EXPECT_EQ(name.args[0], atom.x);
    EXPECT_EQ(name.args[1], atom.y);
}

TEST_F(SelectionDrawing, OnlyBondsInsideTheGroupAreRedrawn)
{
    chain.SetAtomsForFuncGroup(-1, "pair", indices({0, 1}));
    drawn(chain);
    const std::vector<RecordedCall> lines = dc.callsNamed("Polyline");
    // Three strokes for the plain chain, one for the single bond and two for the double, plus one
    // for the single bond redrawn. Redrawing the double bond as well would make six.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].args, lines[0].args);  // bond 1-2 again; bond 2-3 keeps its plain lines
    EXPECT_EQ(lines[3].pen.lopnColor, CMolecule::s_groupColors[0]);
}

TEST_F(SelectionDrawing, GroupWithoutAtomsIsNamedAtTheOrigin)
{
    // With no atom there is no mean to take, so the name starts at (0, 0) rather than the group
    // being skipped or dividing by zero.
    chain.SetAtomsForFuncGroup(-1, "empty", Array<int>());
    drawn(chain);
    EXPECT_EQ(dc.count("Ellipse"), 0);
    const RecordedCall name = drawnTextCalls(dc).back();
    EXPECT_EQ(name.text, "empty");
    EXPECT_EQ(name.args, (std::vector<long>{0, 0, 10000, -5000, DT_VCENTER}));
}

TEST_F(SelectionDrawing, IndicesOutsideTheAtomListGetNoDiscAndNoShareInTheName)
{
    // The group survives from a larger molecule: 5 and 7 name no atom now.
    chain.SetAtomsForFuncGroup(-1, "stale", indices({5, 0, -1, 7}));
    chain.GetBondAt(0).m_atom2 = 6;  // a bond to a missing atom is never a group bond
    drawn(chain);
    const std::vector<RecordedCall> discs = dc.callsNamed("Ellipse");
    ASSERT_EQ(discs.size(), 1u);
    // Of the four indices only 0 names an atom. The radius is a double narrowed to long, which
    // drops the fraction.
    EXPECT_EQ(discs[0].args, box(T::getAtomCoords(chain, 0), T::scale(chain) / 5));
    const RecordedCall name = drawnTextCalls(dc).back();
    // The name sits exactly on atom 0, so the three other indices count neither in the sum nor in
    // the divisor.
    EXPECT_EQ(name.args[0], T::getAtomCoords(chain, 0).x);
    EXPECT_EQ(name.args[1], T::getAtomCoords(chain, 0).y);
    EXPECT_EQ(dc.count("Polyline"), 2);  // only the double bond, drawn once

    CMolecule none;
    // Stored while the molecule has no atoms at all. The group outlives ParseLines, after which
    // its index 0 names the new carbon and gives the one disc counted below.
    none.SetAtomsForFuncGroup(-1, "orphan", indices({0}));
    ASSERT_TRUE(none.ParseLines(molfileText({{"C", 0.0, 0.0}}, {})));
    none.SetAtomsForFuncGroup(-1, "far", indices({3, 4}));
    drawn(none);
    EXPECT_EQ(dc.count("Ellipse"), 1);
    // The last text is that of "far", the later of the two groups. None of its indices names an
    // atom, so it is placed like an empty group.
    EXPECT_EQ(drawnTextCalls(dc).back().args[0], 0);
}

TEST_F(SelectionDrawing, GroupsAreDrawnInKeyOrderEachCompleteAndTheThirdIsGreen)
{
    // Groups get their keys in the order they are added, and the key picks the colour, so "c"
    // takes the third one.
    chain.SetAtomsForFuncGroup(-1, "a", indices({0}));
    chain.SetAtomsForFuncGroup(-1, "b", indices({1}));
    chain.SetAtomsForFuncGroup(-1, "c", indices({2}));
    drawn(chain);
    std::vector<std::string> sequence;
    for (const RecordedCall& call : dc.calls()) {
        // Atom labels are black here, so a text in another colour must be a group's name. A black
        // group colour would break this test.
        if (call.name == "Ellipse") {
            sequence.push_back("disc");
        } else if (call.name == "DrawText" && call.textColor != RGB(0, 0, 0)) {
            sequence.push_back(call.text.str());
        }
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"disc", "a", "disc", "b", "disc", "c"}));
    const std::vector<RecordedCall> discs = dc.callsNamed("Ellipse");
    ASSERT_EQ(discs.size(), 3u);
    EXPECT_EQ(discs[2].brush.lbColor, RGB(0, 255, 0));
}

TEST_F(SelectionDrawing, SelectionComesBeforeGroupsAndOnlyTheCurrentMethodIsShown)
{
    chain.SetAtomSelection(2, true);
    // Stored under method 1, which is not current. If it were drawn, its two atoms would raise the
    // disc count from one to three.
    chain.SetAtomsForFuncGroup(1, "other method", indices({0, 1}));
    chain.SetAtomsForFuncGroup(-1, "current", indices({2}));
    drawn(chain);
    int rectangleAt = -1;
    int ellipseAt = -1;
    for (std::size_t i = 0; i < dc.calls().size(); ++i) {
        if (dc.calls()[i].name == "Rectangle") {
            rectangleAt = static_cast<int>(i);
        } else if (dc.calls()[i].name == "Ellipse") {
            ellipseAt = static_cast<int>(i);
        }
    }
    // Needed besides the next check: a missing square would leave -1, and any disc would then seem
    // to come after it.
    EXPECT_GE(rectangleAt, 0);
    EXPECT_GT(ellipseAt, rectangleAt);
    EXPECT_EQ(dc.count("Ellipse"), 1);
    EXPECT_EQ(drawnTextCalls(dc).back().text, "current");
}

TEST_F(SelectionDrawing, ShowAllFlagChangesNothing)
{
    chain.SetAtomSelection(0, true);
    chain.SetAtomsForFuncGroup(1, "other", indices({0, 1}));
    chain.SetAtomsForFuncGroup(-1, "current", indices({1, 2}));
    // Flattens each call to its name, text and arguments. Pens, brushes and colours are not part
    // of the comparison.
    auto summary = [](const RecordingDC& recording) {
        std::vector<std::string> lines;
        for (const RecordedCall& call : recording.calls()) {
            std::string line = call.name + ":" + call.text.str();
            for (long arg : call.args) {
                line += " " + std::to_string(arg);
            }
            lines.push_back(line);
        }
        return lines;
    };
    chain.SetShowAllGroups(false);
    // The summary holds copies, so it survives the clearing of the recorder by the second drawing.
    const std::vector<std::string> hidden = summary(drawn(chain));
    chain.SetShowAllGroups(true);
    EXPECT_EQ(summary(drawn(chain)), hidden);
}

TEST_F(SelectionDrawing, PlainDrawingsShowNeitherOverlay)
{
    chain.SetAtomSelection(0, true);
    chain.SetAtomsForFuncGroup(-1, "g", indices({0, 1}));
    // Called directly rather than through drawn(), so nothing is cleared between the two drawings
    // and the zero counts below cover both.
    chain.Draw(&dc, rectAtScale2463(), 0xFFFFFF);
    chain.DrawWithNumbers(&dc, rectAtScale2463(), 0xFFFFFF);
    EXPECT_EQ(dc.count("Rectangle"), 0);
    EXPECT_EQ(dc.count("Ellipse"), 0);
}

}  // namespace
