// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "DialogFixtures.h"
#include "qt/CPropertyPage.h"
#include "qt/CPropertySheet.h"
#include "tests/support/MoleculeTestAccess.h"

namespace {

// Drives the functional group dialog with simulated clicks, drags and keys, then checks the
// molecule, the name list, the control states and the recorded messages. The usual path is to
// click a method row, select C2 and O3 on the canvas, call getGroups() to fill the name list, pick
// a name and press the Set button. The dialog updates its buttons on a timer, so the tests let a
// tick pass with NextTick() between changing a state and relying on a button. Dialog and tests
// share one molecule, so a change made directly on it shows up in the dialog at the next tick.
const char kAlreadyAssigned[] = "All or some of the selected atoms \nare already assigned to a group";

// Atom indices start at zero, so C2 is 1 and O3 is 2. Row numbers are not method numbers: rows 0,
// 1 and 2 of the method list stand for methods 2, 7 and 9.
TEST_F(FuncGroupDialog, TypicalUseDefinesPicksAndDeletesAGroup)
{
    DialogDriver::NextTick();
    EXPECT_FALSE(driver.Enabled(IDC_MOLGROUP_GETFUNCGROUPS));

    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 1));
    EXPECT_EQ(molecule.GetCurrentMethod(), 7);
    selectC2AndO3();
    EXPECT_EQ(selectedAtoms(molecule), (std::vector<int>{1, 2}));
    DialogDriver::NextTick();
    ASSERT_TRUE(driver.Enabled(IDC_MOLGROUP_GETFUNCGROUPS));
    EXPECT_FALSE(driver.Enabled(IDC_MOLGROUP_SETFUNCGROUP));

    getGroups();
    // Asserted rather than expected, because the next lines read and click row 0.
    ASSERT_EQ(groupRows(), 1);
    EXPECT_EQ(dialog.m_listFuncGroups.GetItemText(0, 0), "alcohol");
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
    DialogDriver::NextTick();
    ASSERT_TRUE(driver.Enabled(IDC_MOLGROUP_SETFUNCGROUP));

    driver.ClickControl(IDC_MOLGROUP_SETFUNCGROUP);
    EXPECT_EQ(groupNames(molecule, 7), (std::vector<CString>{"alcohol"}));
    // Group index 0 is the first group under method 7. Its atoms come back as the selected
    // indices, 1 and 2.
    Array<int> atoms;
    molecule.GetAtomsForFuncGroup(7, 0, atoms);
    ASSERT_EQ(atoms.GetSize(), 2);
    EXPECT_EQ(atoms[0], 1);
    EXPECT_EQ(atoms[1], 2);
    EXPECT_EQ(MoleculeTestAccess::groupKey(molecule, 7, 0), 0);
    EXPECT_EQ(MoleculeTestAccess::groupColor(molecule, 7, 0), CMolecule::s_groupColors[0]);
    // Setting a group also empties the name list and drops the picked name, so the next group
    // starts with a fresh query.
    EXPECT_EQ(groupRows(), 0);
    EXPECT_FALSE(dialog.m_listFuncGroups.HasSelectedGroup());

    // The corner of the canvas is empty space, so this click clears the selection. Whatever the
    // next click selects can then come from picking the group alone.
    driver.Click(driver.At(IDC_MOLGROUP_CANVAS, QPoint(3, 3)));
    EXPECT_TRUE(selectedAtoms(molecule).empty());
    driver.Click(insideC2AndO3());
    EXPECT_EQ(selectedAtoms(molecule), (std::vector<int>{1, 2}));
    DialogDriver::NextTick();
    ASSERT_TRUE(driver.Enabled(IDC_MOLGROUP_DELETE));
    driver.ClickControl(IDC_MOLGROUP_DELETE);
    EXPECT_TRUE(groupNames(molecule, 7).empty());
    // The recorder covers the whole run, so a message box at any earlier step would fail here.
    EXPECT_TRUE(messages.texts().empty());
}

// The cases change the molecule directly and click nothing, so the dialog has to notice the new
// state by itself on the next tick.
TEST_F(FuncGroupDialog, EnablingRulesFollowTheMoleculeTickByTick)
{
    struct Case {
        const char* state;
        long method;
        bool selection;
        bool showAll;
        Enabled expected;
    };
    // The first flag follows the selection alone. The second needs a method and a selection with
    // "show all" off, and the third stays false here because no name has been picked. Method -1
    // means that none is current.
    const Case cases[] = {
        {"nothing", -1, false, false, {false, false, false}},
        {"selection, no method", -1, true, false, {true, false, false}},
        {"method, no selection", 2, false, false, {false, false, false}},
        {"method and selection", 2, true, false, {true, true, false}},
        {"method, selection, show all", 2, true, true, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        molecule.SetCurrentMethod(c.method);
        // The molecule lives on from case to case, so the previous case's selection has to go
        // first.
        molecule.ClearAllAtomSelections();
        if (c.selection) {
            molecule.SetAtomSelection(2, true);
        }
        molecule.SetShowAllGroups(c.showAll);
        DialogDriver::NextTick();
        EXPECT_EQ(enabled(), c.expected);
    }

    // A picked name enables "Set" only with a method and a selection.
    molecule.SetShowAllGroups(false);
    // Atom 2 is still selected from the last case, so setting the method again is enough for
    // getGroups() to work.
    molecule.SetCurrentMethod(2);
    getGroups();
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
    DialogDriver::NextTick();
    EXPECT_EQ(enabled(), (Enabled{true, true, true}));
    molecule.ClearAllAtomSelections();
    DialogDriver::NextTick();
    // The picked row alone enables nothing: losing the selection turns off all three buttons.
    EXPECT_EQ(enabled(), (Enabled{false, false, false}));
}

TEST_F(FuncGroupDialog, RadioPairShowsTheCanvasModeAndFreeHandSelectsByOutline)
{
    DialogDriver::NextTick();
    EXPECT_TRUE(driver.Checked(IDC_MOLGROUP_SELRECT));
    EXPECT_FALSE(driver.Checked(IDC_MOLGROUP_SELFREE));
    driver.ClickControl(IDC_MOLGROUP_SELFREE);
    EXPECT_TRUE(dialog.m_canvas.m_freeHand);

    // A loop around O3 alone.
    const QPoint o3 = atom(2);
    // The outline is a square of 24 pixels centred on O3, small enough to leave C2 out. Press and
    // Release are sent separately so that the corners between them become points of the outline.
    driver.Press(o3 + QPoint(-12, -12));
    for (QPoint corner : {QPoint(12, -12), QPoint(12, 12), QPoint(-12, 12)}) {
        driver.Move(o3 + corner);
    }
    driver.Release(o3 + QPoint(-12, 12));
    EXPECT_EQ(selectedAtoms(molecule), (std::vector<int>{2}));

    // Changing the canvas's flag behind the dialog's back shows that the radio buttons are
    // refreshed from it on a tick, and do not just remember the last click.
    dialog.m_canvas.m_freeHand = false;
    DialogDriver::NextTick();
    EXPECT_TRUE(driver.Checked(IDC_MOLGROUP_SELRECT));
    EXPECT_FALSE(driver.Checked(IDC_MOLGROUP_SELFREE));
}

// With "show all" on, the list does not depend on method or selection, so events that would
// otherwise empty it must leave its 16 rows alone.
TEST_F(FuncGroupDialog, ShowAllListsEverythingAndKeepsTheListOnPressesAndMethodChanges)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    driver.ClickControl(IDC_MOLGROUP_CHECKALL);
    EXPECT_TRUE(molecule.IsShowingAllGroups());
    EXPECT_EQ(groupRows(), 16);

    driver.Click(atom(0));
    EXPECT_EQ(groupRows(), 16);
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 2));
    DialogDriver::NextTick();
    EXPECT_EQ(molecule.GetCurrentMethod(), 9);
    EXPECT_EQ(groupRows(), 16);

    // Unchecking the box empties the list at once and does not fall back to names for the current
    // selection.
    driver.ClickControl(IDC_MOLGROUP_CHECKALL);
    EXPECT_FALSE(molecule.IsShowingAllGroups());
    EXPECT_EQ(groupRows(), 0);
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 1));
    selectC2AndO3();
    getGroups();
    EXPECT_EQ(groupRows(), 1);
    // The list is empty before the button comes up, so it is the press that clears it. A full
    // Click would not tell the two apart.
    driver.Press(atom(0));
    EXPECT_EQ(groupRows(), 0);
    driver.Release(atom(0));
}

// One shared atom is enough for a refusal. O3 is already in "hydroxyl", so grouping {1, 2} as
// "alcohol" fails as a whole and C2 is not grouped alone.
TEST_F(FuncGroupDialog, AtomsAlreadyInAGroupAreRefusedWithTheMessage)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    Array<int> o3;
    o3.Add(2);
    // The group is made directly on the molecule, under method 2, the one that row 0 has just made
    // current.
    molecule.SetAtomsForFuncGroup(2, "hydroxyl", o3);
    selectC2AndO3();
    getGroups();
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
    DialogDriver::NextTick();
    driver.ClickControl(IDC_MOLGROUP_SETFUNCGROUP);
    EXPECT_EQ(messages.count(kAlreadyAssigned), 1);
    EXPECT_EQ(groupNames(molecule, 2), (std::vector<CString>{"hydroxyl"}));
    // The name list is emptied after a refusal too, just as after a success.
    EXPECT_EQ(groupRows(), 0);
}

TEST_F(FuncGroupDialog, OkAndCancelKeepTheGroupsAndClearMethodAndSelection)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel (Escape)");
        // Closing the dialog destroys its window but not the C++ object, so the second pass
        // creates the window again on the same object and molecule.
        if (!dialog.GetSafeHwnd()) {
            ASSERT_TRUE(dialog.Create(IDD_DIALOG_MOLGROUP));
        }
        // The passes use methods 2 and 7, so the group left by the first cannot satisfy the check
        // of the second. The same two atoms may belong to one group under each method.
        const int method = ok ? 2 : 7;
        driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, ok ? 0 : 1));
        selectC2AndO3();
        getGroups();
        driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
        DialogDriver::NextTick();
        driver.ClickControl(IDC_MOLGROUP_SETFUNCGROUP);
        // Selects again after the group is set, so that closing has a selection to clear.
        selectC2AndO3();
        if (ok) {
            driver.ClickControl(IDOK);
        } else {
            driver.Key(Qt::Key_Escape);
        }
        QApplication::processEvents();
        EXPECT_EQ(dialog.GetDialogResult(), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(molecule.GetCurrentMethod(), -1);
        EXPECT_TRUE(selectedAtoms(molecule).empty());
        // Holds for Escape as well: Cancel does not take back a group that was already set.
        EXPECT_EQ(groupNames(molecule, method), (std::vector<CString>{"alcohol"}));
    }
}

TEST_F(FuncGroupDialog, EnterPressesTheFocusedButtonAndOkOnlyWhenNoOtherHasTheFocus)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 1));
    selectC2AndO3();
    getGroups();
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
    DialogDriver::NextTick();
    // Tab round to "Set Functional Group", as a user does.
    for (int i = 0; i < 20 && QApplication::focusWidget() != driver.Control(IDC_MOLGROUP_SETFUNCGROUP); ++i) {
        driver.Key(Qt::Key_Tab);
    }
    // The loop gives up after 20 Tab presses, so a button that cannot be reached fails here
    // instead of hanging the test.
    ASSERT_EQ(QApplication::focusWidget(), driver.Control(IDC_MOLGROUP_SETFUNCGROUP));
    // Once the group is set its atoms are taken, so the dialog's timer soon
    // disables the button and moves the focus on: one key press tells.
    driver.Key(Qt::Key_Return);
    QApplication::processEvents();
    // The result stays -1 until the dialog is closed, which shows that Enter went to the focused
    // button and not to OK.
    ASSERT_EQ(dialog.GetDialogResult(), -1) << "the dialog stays open";
    EXPECT_EQ(groupNames(molecule, 7), (std::vector<CString>{"alcohol"}));

    // With the focus on a list, Enter is OK's.
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 1));
    ASSERT_EQ(QApplication::focusWidget(), driver.Control(IDC_MOLGROUP_LISTMETHODS));
    driver.Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetDialogResult(), IDOK);
}

TEST_F(FuncGroupDialog, TheModeButtonsHaveTipsAndTheWindowNoMinimiseBox)
{
    EXPECT_FALSE(driver.Control(IDC_MOLGROUP_SELRECT)->toolTip().isEmpty());
    EXPECT_FALSE(driver.Control(IDC_MOLGROUP_SELFREE)->toolTip().isEmpty());
    EXPECT_NE(driver.Control(IDC_MOLGROUP_SELRECT)->toolTip(), driver.Control(IDC_MOLGROUP_SELFREE)->toolTip());
    // These are window flags, so they tell what the dialog asks of the window system, not what a
    // given desktop draws.
    const Qt::WindowFlags flags = driver.Widget()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(FuncGroupDialog, AGrownWindowGivesTheCanvasTheRoomAndKeepsTheOthersByTheNearerEdge)
{
    QWidget* window = driver.Widget();
    const QSize start = window->size();
    EXPECT_EQ(window->minimumSize(), start) << "the template size is the smallest";
    struct Case {
        int id;
        // A control grows or moves by the full extra size in a direction, or not at all. With 300
        // by 200 extra, the canvas grows by both and stays in place, OK moves by both, and Delete
        // moves down by 200.
        bool growsX, growsY, movesX, movesY;
    };
    const Case cases[] = {
        {IDC_MOLGROUP_CANVAS, true, true, false, false},
        {IDC_MOLGROUP_FRAME, true, true, false, false},
        {IDC_MOLGROUP_LISTMETHODS, false, false, true, false},
        {IDC_MOLGROUP_LISTGROUPS, false, false, true, true},
        {IDC_MOLGROUP_SETFUNCGROUP, false, false, true, true},
        {IDC_MOLGROUP_CHECKALL, false, false, true, true},
        {IDOK, false, false, true, true},
        {IDC_MOLGROUP_DELETE, false, false, false, true},
        {IDC_MOLGROUP_SELRECT, false, false, false, true},
    };
    // Kept in the order of the cases, so that before[i] belongs to cases[i] in both loops below.
    std::vector<QRect> before;
    for (const Case& c : cases) {
        before.push_back(driver.Control(c.id)->geometry());
    }
    const QSize extra(300, 200);
    window->resize(start + extra);
    QApplication::processEvents();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        const QRect now = driver.Control(c.id)->geometry();
        EXPECT_EQ(now.size(), before[i].size() + QSize(c.growsX ? extra.width() : 0, c.growsY ? extra.height() : 0));
        EXPECT_EQ(now.topLeft(), before[i].topLeft() + QPoint(c.movesX ? extra.width() : 0, c.movesY ? extra.height() : 0));
    }
    // The bigger picture is hit where it is drawn.
    dialog.m_canvas.UpdateWindow();
    // The atom's position is asked for after the repaint, because the enlarged picture has moved
    // it. The box around it is 16 pixels wide.
    const QPoint o3 = atom(2);
    driver.Drag(o3 - QPoint(8, 8), o3 + QPoint(8, 8));
    EXPECT_EQ(selectedAtoms(molecule), (std::vector<int>{2}));

    window->resize(start);
    QApplication::processEvents();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(driver.Control(cases[i].id)->geometry(), before[i]) << "back at the template size";
    }
}

TEST_F(FuncGroupDialog, ShowAllBoxStartsFromTheMolecule)
{
    // The box is set up while the window is created, so the molecule has to change between
    // destroying the old window and creating the new one.
    dialog.DestroyWindow();
    molecule.SetShowAllGroups(true);
    ASSERT_TRUE(dialog.Create(IDD_DIALOG_MOLGROUP));
    EXPECT_TRUE(driver.Checked(IDC_MOLGROUP_CHECKALL));
}

TEST_F(FuncGroupDialog, PressOutsideAndReleaseOnTheCanvasEndsNoDrag)
{
    chooseFirstMethodWithAlcoholOnC2AndO3();
    // The press outside the canvas is not its own: the release compares
    // against the canvas's previous press, so no group is picked.
    driver.Click(driver.At(IDC_MOLGROUP_CANVAS, QPoint(3, 3)));
    driver.Press(driver.Centre(IDC_MOLGROUP_TEST));
    // Letting go inside the group would pick it if the press had been here too. The canvas's
    // previous press was at (3, 3), so the points differ and the selection stays empty.
    driver.Release(insideC2AndO3());
    EXPECT_TRUE(selectedAtoms(molecule).empty());
    EXPECT_FALSE(dialog.m_canvas.m_dragging);
}

TEST_F(FuncGroupDialog, TestOpensTheSheetOnTheSameMoleculeAndAClickAfterItHitsTheAtomUnderIt)
{
    chooseFirstMethodWithAlcoholOnC2AndO3();
    // Proves that the callback ran; otherwise its checks could be skipped unnoticed.
    bool opened = false;
    // Registered before the click on Test, because that click does not return until the modal
    // sheet has closed.
    DialogDriver::WhenModal([&](QWidget* sheet) {
        opened = true;
        EXPECT_EQ(sheet->windowTitle(), "Hello");
        // Looks up the window object that already belongs to the widget, which is what makes the
        // cast to CPropertySheet valid.
        auto* window = static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetPageCount(), 2);
        CPropertyPage* page = window->GetActivePage();
        ASSERT_NE(page, nullptr);
        // The group page lists this molecule's methods, and its canvas has
        // drawn the molecule at its own size.
        auto* methods = static_cast<CListCtrl*>(page->GetDlgItem(IDC_MOLGROUP_LISTMETHODS));
        EXPECT_EQ(methods->GetItemText(0, 0), "Metabolism");
        page->GetDlgItem(IDC_MOLGROUP_CANVAS)->UpdateWindow();
        DialogDriver::ClickWidget(DialogDriver::Button(sheet, "Cancel"));
    });
    driver.ClickControl(IDC_MOLGROUP_TEST);
    ASSERT_TRUE(opened);
    // The page's Cancel left no method current. Points just inside the
    // group's corners fall outside it in the sheet's picture.
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    // Both points lie two pixels inside the group's box as this dialog draws it. They pick the
    // group only if the dialog uses its own scale again, not the one left by the sheet's picture.
    for (const QPoint point : {atom(1) + QPoint(2, 2), atom(2) - QPoint(2, 2)}) {
        driver.Click(point);
        EXPECT_EQ(selectedAtoms(molecule), (std::vector<int>{1, 2}));
    }
}

}  // namespace
