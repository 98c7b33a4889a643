// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <QTest>

#include "CanvasHost.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "platform/RecordingDC.h"

namespace {

using dialog_test::CanvasHost;

// Five carbons in a zigzag, wide enough that each atom has room around it.
const char kPentane[] =
    "pentane\n\n\n  5  4  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.5000    0.9000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    3.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    4.5000    0.9000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    6.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\n  3  4  1  0\n  4  5  1  0\nM  END\n";

// The counts line declares no atoms and no bonds. Parsing it brings up one message, which the test
// using it has to catch.
const char kNoAtoms[] = "empty\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n";

std::set<int> selectedAtoms(CMolecule& molecule)
{
    std::set<int> selected;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            selected.insert(i);
        }
    }
    return selected;
}

// Integer division drops a half pixel, which does not matter for points that need only lie between
// two others.
CPoint midpoint(CPoint a, CPoint b)
{
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Opens the pentane molecule in a CanvasHost and sends real Qt mouse events to its window. Points
// are given in canvas pixels, as atom() returns them, and are converted to window coordinates on
// the way out. The host converts them back and forwards them, so a test covers the path a user's
// mouse takes.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_test::registerCanvasHostTemplate();
        ASSERT_TRUE(m_molecule.ParseLines(kPentane));
        open();
    }

    void open()
    {
        m_host = std::make_unique<CanvasHost>(&m_molecule);
        ASSERT_TRUE(m_host->Create(dialog_test::kCanvasHostTemplate));
        // Waits until the window system shows the window, so that painting and mouse events meet a
        // window that is really there.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host->window()));
        // The hit tests use the mapping of the canvas's last painting.
        m_host->m_canvas.UpdateWindow();
    }

    void press(CPoint canvasPoint) { QTest::mousePress(m_host->window(), Qt::LeftButton, {}, m_host->toWindow(canvasPoint)); }
    void move(CPoint canvasPoint) { QTest::mouseMove(m_host->window(), m_host->toWindow(canvasPoint)); }
    void release(CPoint canvasPoint)
    {
        QTest::mouseRelease(m_host->window(), Qt::LeftButton, {}, m_host->toWindow(canvasPoint));
    }
    // Presses at the first point, moves through the rest and releases at the last. The path must
    // not be empty. The last point gets a move as well as the release.
    void drag(const std::vector<CPoint>& path)
    {
        press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            move(path[i]);
        }
        release(path.back());
    }
    // Press and release share one point with no move between them, which is what the canvas takes
    // for a click and not a drag.
    void click(CPoint canvasPoint)
    {
        press(canvasPoint);
        release(canvasPoint);
    }

    CPoint atom(int index) { return m_host->atomPixel(index); }

    // Declared before m_host, so it is destroyed after the host that points to it.
    CMolecule m_molecule;
    std::unique_ptr<CanvasHost> m_host;
};

TEST_F(CanvasTest, RectangleDragSelectsTheSameAtomsInBothDirections)
{
    // Corners around atoms 1 to 3: above-left of atom 1, below-right of atom 3.
    const CPoint first(atom(1).x - 8, atom(1).y - 8);
    // The zigzag puts atom 2 lower on the screen than atoms 1 and 3, so the bottom edge has to be
    // taken from atom 2 while the right edge comes from atom 3.
    const CPoint second(atom(3).x + 8, atom(2).y + 8);
    drag({first, midpoint(first, second), second});
    EXPECT_EQ(selectedAtoms(m_molecule), (std::set<int>{1, 2, 3}));

    // Without this, the backward drag could pass on what the forward one had selected.
    m_molecule.ClearAllAtomSelections();
    drag({second, midpoint(first, second), first});
    EXPECT_EQ(selectedAtoms(m_molecule), (std::set<int>{1, 2, 3}));
    EXPECT_FALSE(m_host->m_canvas.m_dragging);
}

TEST_F(CanvasTest, FreeHandSelectsByTheWindingRuleAndItsFirstMoveSelectsNothing)
{
    m_host->m_canvas.m_freeHand = true;
    // Selected beforehand so that the first move has something to clear; an empty selection after
    // it then means more than that nothing happened.
    m_molecule.SetAtomSelection(4, true);
    const CPoint centre = atom(2);
    // Twice around atom 2 in the same direction: its region is enclosed
    // twice, which the winding rule counts as inside. Atoms 1 and 3 stay out.
    const int outer = 14;
    // The outline runs round a square of 28 pixels and then one of 14. Under the alternate rule
    // the inner square, crossed twice, would count as outside and atom 2 would be missed.
    const int inner = 7;
    press(CPoint(centre.x - outer, centre.y - outer));
    move(CPoint(centre.x + outer, centre.y - outer));
    EXPECT_TRUE(selectedAtoms(m_molecule).empty()) << "two points enclose nothing";
    for (const CPoint& point : {CPoint(centre.x + outer, centre.y + outer), CPoint(centre.x - outer, centre.y + outer),
                                CPoint(centre.x - inner, centre.y - inner), CPoint(centre.x + inner, centre.y - inner),
                                CPoint(centre.x + inner, centre.y + inner), CPoint(centre.x - inner, centre.y + inner)}) {
        move(point);
    }
    // The selection is already right before the button comes up, as it follows the outline with
    // each move. The release must not change it.
    EXPECT_EQ(selectedAtoms(m_molecule), (std::set<int>{2}));
    release(CPoint(centre.x - inner, centre.y + inner));
    EXPECT_EQ(selectedAtoms(m_molecule), (std::set<int>{2}));
    EXPECT_EQ(m_host->m_canvas.m_outline.GetSize(), 0);
}

TEST_F(CanvasTest, ClickWithoutMovementPicksAGroupAndOnEmptySpaceClearsTheSelection)
{
    m_molecule.AddNewMethod(1, "NMR");
    m_molecule.SetCurrentMethod(1);
    Array<int> group;
    group.Add(0);
    group.Add(1);
    m_molecule.SetAtomsForFuncGroup(1, "methyl", group);
    // Paints what is pending before the click, as hit tests rely on the last painting.
    m_host->m_canvas.UpdateWindow();

    // The point lies on neither atom, so selecting both shows that the group as a whole was hit.
    click(midpoint(atom(0), atom(1)));
    EXPECT_EQ(selectedAtoms(m_molecule), (std::set<int>{0, 1}));

    CRect client;
    m_host->m_canvas.GetClientRect(&client);
    // Three pixels in from the corner is still inside the client area, so the host forwards the
    // press, but it is away from the group.
    click(CPoint(client.right - 3, client.bottom - 3));
    EXPECT_TRUE(selectedAtoms(m_molecule).empty());
}

TEST_F(CanvasTest, AReleaseOutsideTheWindowEndsTheDrag)
{
    const CPoint start(atom(0).x - 6, atom(0).y - 6);
    press(start);
    move(CPoint(atom(1).x + 6, atom(1).y + 12));
    EXPECT_TRUE(m_host->m_canvas.m_dragging);
    // The point is above and left of the window, in window coordinates. The host forwards releases
    // from anywhere, and this is what ends the drag.
    QTest::mouseRelease(m_host->window(), Qt::LeftButton, {}, QPoint(-40, -30));
    EXPECT_FALSE(m_host->m_canvas.m_dragging);
    EXPECT_EQ(m_host->m_releases, 1);

    // Plain movement afterwards changes the selection no more.
    const std::set<int> before = selectedAtoms(m_molecule);
    // No button is down now, so the move reaches the canvas but must not extend the old rectangle
    // to atom 4.
    move(CPoint(atom(4).x + 6, atom(4).y + 6));
    EXPECT_EQ(selectedAtoms(m_molecule), before);
}

TEST_F(CanvasTest, NumberingModeGivesOneToTheAtomCountInClickOrderAndWraps)
{
    m_host->m_canvas.m_numbering = true;
    // Atom order[i] should end up with i + 1: atom 4 gets 1, atom 2 gets 2, atom 0 gets 3, atom 1
    // gets 4 and atom 3 gets 5.
    const int order[] = {4, 2, 0, 1, 3};
    for (int index : order) {
        click(atom(index));
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(m_molecule.GetAtomAt(order[i]).GetUserNumber(), i + 1);
    }
    EXPECT_EQ(m_host->m_canvas.m_nextNumber, 1);
    // StepNextNumber() returns the number from before the step. Down from 1 it returns 1 and
    // leaves 5; up from 5 it returns 5 and leaves 1.
    EXPECT_EQ(m_host->m_canvas.StepNextNumber(false), 1);
    EXPECT_EQ(m_host->m_canvas.m_nextNumber, 5);
    EXPECT_EQ(m_host->m_canvas.StepNextNumber(true), 5);
    EXPECT_EQ(m_host->m_canvas.m_nextNumber, 1);
}

TEST_F(CanvasTest, WithoutAtomsTheNumberStepsToZeroAndBack)
{
    CMolecule empty;
    {
        // Catches the message that parsing an empty molecule raises. The braces limit the recorder
        // to that one call.
        RecordingMessageBox messages;
        empty.ParseLines(kNoAtoms);
        ASSERT_EQ(messages.texts().size(), 1u);
    }
    ASSERT_EQ(empty.GetNumAtoms(), 0);
    CMolGroupCanvas& canvas = m_host->m_canvas;
    canvas.m_molecule = &empty;
    // With no atoms the upper end of the range is 0, so stepping down from 1 wraps to 0 and
    // stepping up from there gives 1 again.
    EXPECT_EQ(canvas.StepNextNumber(false), 1);
    EXPECT_EQ(canvas.m_nextNumber, 0);
    EXPECT_EQ(canvas.StepNextNumber(true), 0);
    EXPECT_EQ(canvas.m_nextNumber, 1);
    canvas.m_numbering = true;
    click(CPoint(10, 10));
    EXPECT_EQ(canvas.m_nextNumber, 1) << "a click on no atoms assigns nothing and wraps back to 1";

    // This also leaves the canvas without a pointer to the local molecule when the test ends.
    canvas.m_molecule = nullptr;
    canvas.StepNextNumber(true);
    EXPECT_EQ(canvas.m_nextNumber, 1) << "without a molecule nothing steps";
}

TEST_F(CanvasTest, TheCanvasHearsTheMouseOnlyThroughItsOwner)
{
    m_host->m_forward = false;
    drag({atom(0), atom(2), atom(4)});
    // The counters show that the events did reach the host, so the untouched canvas below is due
    // to the forwarding being off.
    EXPECT_EQ(m_host->m_presses, 1);
    EXPECT_EQ(m_host->m_releases, 1);
    EXPECT_FALSE(m_host->m_canvas.m_dragging);
    EXPECT_EQ(m_host->m_canvas.m_startPoint, CPoint());
    EXPECT_EQ(m_host->m_canvas.m_currentPoint, CPoint());
    EXPECT_TRUE(selectedAtoms(m_molecule).empty());
}

// --- Painting --------------------------------------------------------------

class CanvasPaintingTest : public CanvasTest {
protected:
    // The calls of one buffered paint of the canvas on a recorder in MM_HIMETRIC.
    std::vector<RecordedCall> paint(RecordingDC& dc)
    {
        // The mode is set before the record is cleared, so the calls returned are those of
        // drawBuffered() alone. Clearing also lets a test paint repeatedly on one recorder and
        // count a single painting.
        dc.SetMapMode(MM_HIMETRIC);
        dc.clear();
        m_host->m_canvas.drawBuffered(&dc);
        return dc.calls();
    }
};

TEST_F(CanvasPaintingTest, PaintsThroughOneMemoryContextAndOneBlockCopy)
{
    // A selected atom makes the painting include the dashed box as well as the molecule.
    m_molecule.SetAtomSelection(1, true);
    RecordingDC dc;
    const std::vector<RecordedCall> calls = paint(dc);
    CRect client;
    m_host->m_canvas.GetClientRect(&client);

    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().name, "CreateCompatibleDC");
    std::vector<std::string> memorySetup;
    for (const RecordedCall& call : calls) {
        // Context 1 is the memory context and 0 the target. The first six calls on it are its
        // setup.
        if (call.context == 1 && memorySetup.size() < 6) {
            memorySetup.push_back(call.name);
        }
    }
    // The order matters: a new memory context holds a bitmap of one pixel, so the clip and the
    // white fill are of use only after the real bitmap has been selected.
    EXPECT_EQ(memorySetup, (std::vector<std::string>{"SetMapMode", "SetViewportOrg", "SelectBitmap", "SetBrushOrg",
                                                     "IntersectClipRect", "FillRect"}));
    const std::vector<RecordedCall> fills = dc.callsNamed("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].context, 1);
    EXPECT_EQ(fills[0].args.back(), 0xFFFFFF);
    EXPECT_EQ(fills[0].args[0], 0);
    EXPECT_EQ(fills[0].args[1], 0);
    EXPECT_GT(fills[0].args[2], 0);
    // In MM_HIMETRIC y grows upward from the top left corner, so the bottom edge is negative.
    EXPECT_LT(fills[0].args[3], 0) << "the logical client rectangle runs downward in y";

    const std::vector<RecordedCall> copies = dc.callsNamed("BitBlt");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].context, 0);
    EXPECT_EQ(copies[0].args, (std::vector<long>{0, 0, client.Width(), client.Height(), 1, 0, 0, SRCCOPY}));
    // The target is in MM_TEXT for the copy, so the width and height passed are pixels and the
    // picture is not scaled a second time.
    EXPECT_EQ(copies[0].mapMode, MM_TEXT);
    // The molecule and the dashed selection box go to the memory context,
    // between the fill and the copy.
    int drawnInMemory = 0;
    for (const RecordedCall& call : calls) {
        drawnInMemory += call.context == 1 && (call.name == "Polyline" || call.name == "DrawText") ? 1 : 0;
    }
    EXPECT_GT(drawnInMemory, 0);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].name, "BitBlt");
    EXPECT_EQ(calls.back().name, "SelectBitmap") << "the memory context's previous bitmap goes back last";
    // GDI cannot delete a bitmap while it is selected into a context, so the old one has to go
    // back before cleaning up.
    EXPECT_EQ(calls.back().context, 1);
}

TEST_F(CanvasPaintingTest, WithoutAMemoryContextDrawsStraightOnTheTarget)
{
    RecordingDC dc;
    // Makes the recorder refuse memory contexts, which forces the painting without a buffer.
    dc.failMemoryContexts(true);
    const std::vector<RecordedCall> calls = paint(dc);
    EXPECT_EQ(dc.count("BitBlt"), 0);
    ASSERT_EQ(dc.count("FillRect"), 1);
    // Everything has to land on context 0, the target itself, as there is no copy to bring it
    // there later.
    for (const RecordedCall& call : calls) {
        EXPECT_EQ(call.context, 0) << call.name;
    }
}

TEST_F(CanvasPaintingTest, TheDashedBoxFollowsSelectionAndDrag)
{
    auto dashedPolylines = [](const RecordingDC& dc) {
        int count = 0;
        for (const RecordedCall& call : dc.callsNamed("Polyline")) {
            // A closed rectangle has five points, the first repeated at the end, hence ten
            // coordinates. The pen style tells it from the solid lines of the drawing.
            count += call.pen.lopnStyle == PS_DASH && call.args.size() == 10 ? 1 : 0;
        }
        return count;
    };
    RecordingDC dc;
    paint(dc);
    EXPECT_EQ(dashedPolylines(dc), 0) << "no selection, no drag: no dashed rectangle";

    m_molecule.SetAtomSelection(2, true);
    paint(dc);
    EXPECT_EQ(dashedPolylines(dc), 1);

    // While dragging the selection box hides; a rectangle drag shows its band.
    press(CPoint(5, 5));
    // Atom 2 was selected before the press, so a selection box still being drawn would bring the
    // count to two.
    paint(dc);
    EXPECT_EQ(dashedPolylines(dc), 1) << "only the rubber band";
    m_host->m_canvas.m_freeHand = true;
    move(CPoint(40, 9));
    move(CPoint(30, 40));
    paint(dc);
    EXPECT_EQ(dashedPolylines(dc), 0);
    // The outline holds the press and the two moves, three points in all: one MoveTo to the first,
    // two lines to the others and a third line to close it.
    EXPECT_EQ(dc.count("MoveTo"), 1);
    EXPECT_EQ(dc.count("LineTo"), 3) << "two lines along the outline and one back to its start";
}

TEST_F(CanvasPaintingTest, AtomsArePaintedWhereTheHitTestsFindThem)
{
    QImage image = m_host->m_canvas.GetSafeHwnd()->grab().toImage();
    CRect client;
    m_host->m_canvas.GetClientRect(&client);
    // The grabbed image includes the control's border, while atom pixels count from inside it, so
    // this offset is added to each.
    const QPoint origin = m_host->m_canvas.GetSafeHwnd()->contentsRect().topLeft();
    for (int i = 0; i < m_molecule.GetNumAtoms(); ++i) {
        SCOPED_TRACE(i);
        const CPoint pixel = atom(i);
        bool dark = false;
        // Looks at the 3 by 3 pixels around the atom, because rounding and smoothing can shift a
        // thin line by a pixel. One dark pixel is enough.
        for (int dy = -1; dy <= 1 && !dark; ++dy) {
            for (int dx = -1; dx <= 1 && !dark; ++dx) {
                dark = qGray(image.pixel(origin.x() + pixel.x + dx, origin.y() + pixel.y + dy)) < 128;
            }
        }
        EXPECT_TRUE(dark) << "a bond end at the atom";
        // And a rectangle drag around that pixel selects exactly that atom.
        m_molecule.ClearAllAtomSelections();
        // The box is 10 pixels wide, so a picture out of step with the hit tests by more than 5
        // pixels would miss the atom.
        drag({CPoint(pixel.x - 5, pixel.y - 5), CPoint(pixel.x + 5, pixel.y + 5)});
        EXPECT_EQ(selectedAtoms(m_molecule), (std::set<int>{i}));
    }
}

}  // namespace
