// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "DialogFixtures.h"
#include "dialogs/CDialogGroupAndNumber.h"
#include "dialogs/CPageFuncGroup.h"
#include "dialogs/CPageNumberAtoms.h"
#include "qt/CPropertyPage.h"

namespace {

// Collects the tab texts from left to right. A window without a tab widget gives an empty list,
// because the loop condition tests the pointer before using it.
std::vector<QString> tabLabels(QWidget* sheet)
{
    std::vector<QString> labels;
    auto* tabs = sheet->findChild<QTabWidget*>();
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        labels.push_back(tabs->tabText(i));
    }
    return labels;
}

// Each test builds its sheet as a local on top of this molecule, so the molecule outlives the
// sheet that holds its address.
class GroupAndNumberSheet : public ::testing::Test {
protected:
    void SetUp() override { readEthanol(molecule); }

    // Runs the sheet's DoModal with inside run from within its loop.
    INT_PTR run(CDialogGroupAndNumber& sheet, std::function<void(QWidget* window)> inside)
    {
        // The callback must be registered first, since DoModal does not return until the window is
        // closed. For the same reason each callback has to end by closing the sheet, here by
        // pressing OK or Cancel.
        DialogDriver::WhenModal(std::move(inside));
        return sheet.DoModal();
    }
    static void press(QWidget* window, const char* button)
    {
        // A missing button comes back as null, so the check stops before the click. The fatal
        // assertion leaves only this function, not the calling test.
        QAbstractButton* found = DialogDriver::Button(window, button);
        ASSERT_NE(found, nullptr) << button;
        DialogDriver::ClickWidget(found);
    }

    RecordingMessageBox messages;
    CountingMolecule molecule;
};

TEST_F(GroupAndNumberSheet, ShowsTheRequestedPagesInOrderWithOkAndCancelOnly)
{
    const QString groups = "Select Functional Groups";
    const QString numbers = "Change Atom Numbering";
    struct Case {
        bool funcGroupPage;
        bool numberPage;
        UINT selectPage;
        std::vector<QString> labels;
        int shown;
    };
    // The tab index counts only the pages present, so the numbering page has index 0 when it is
    // alone and 1 after the group page. A selectPage past the end, such as 7 with two pages, shows
    // the last page.
    const Case cases[] = {
        {true, false, 0, {groups}, 0},
        {false, true, 0, {numbers}, 0},
        {true, true, 0, {groups, numbers}, 0},
        {true, true, 1, {groups, numbers}, 1},
        {true, true, 7, {groups, numbers}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.funcGroupPage << c.numberPage << " page " << c.selectPage);
        CDialogGroupAndNumber sheet("Hello", &molecule, c.funcGroupPage, c.numberPage, nullptr, c.selectPage);
        const INT_PTR result = run(sheet, [&](QWidget* window) {
            EXPECT_EQ(window->windowTitle(), "Hello");
            EXPECT_EQ(tabLabels(window), c.labels);
            EXPECT_EQ(window->findChild<QTabWidget*>()->currentIndex(), c.shown);
            EXPECT_NE(DialogDriver::Button(window, "OK"), nullptr);
            EXPECT_EQ(DialogDriver::Button(window, "Apply"), nullptr);
            press(window, "Cancel");
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// DoModal is called directly, not through run, because without pages no window opens in which a
// callback could press a button.
TEST_F(GroupAndNumberSheet, NoPageRequestedReturnsAtOnce)
{
    CDialogGroupAndNumber sheet("Hello", &molecule, false, false, nullptr, 0);
    EXPECT_EQ(sheet.DoModal(), -1);
}

TEST_F(GroupAndNumberSheet, OkAndCancelReachTheGroupPageOnlyOnceShown)
{
    struct Case {
        const char* button;
        UINT selectPage;
        bool cleared;
    };
    // With selectPage 0 the group page is shown, and either button resets the current method to -1
    // and clears the atom selection. With selectPage 1 that page is never shown, so method 9 and
    // the one selected atom stay.
    const Case cases[] = {{"OK", 0, true}, {"Cancel", 0, true}, {"OK", 1, false}, {"Cancel", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " on page " << c.selectPage);
        // Both values are set anew for each case, since the cases that start on the group page
        // wipe them.
        molecule.SetCurrentMethod(9);
        molecule.SetAtomSelection(0, true);
        CDialogGroupAndNumber sheet("Hello", &molecule, true, true, nullptr, c.selectPage);
        const INT_PTR result = run(sheet, [&](QWidget* window) { press(window, c.button); });
        // The conversion to std::string compares the text; comparing two const char pointers would
        // compare addresses.
        EXPECT_EQ(result, std::string(c.button) == "OK" ? IDOK : IDCANCEL);
        EXPECT_EQ(molecule.GetCurrentMethod(), c.cleared ? -1 : 9);
        EXPECT_EQ(selectedAtoms(molecule).size(), c.cleared ? 0u : 1u);
        molecule.ClearAllAtomSelections();
    }
}

// Setting a group writes to the molecule at once, so Cancel does not undo it. The second round
// repeats this on the same sheet object with another method, which shows that DoModal can be
// called again after it has returned.
TEST_F(GroupAndNumberSheet, GroupsSetOnThePageSurviveCancelAndTheSheetRunsAgain)
{
    CDialogGroupAndNumber sheet("Hello", &molecule, true, true, nullptr, 0);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const INT_PTR result = run(sheet, [&](QWidget* window) {
            DialogDriver page(*sheet.GetActivePage());
            auto& canvas = static_cast<CMolGroupCanvas&>(*sheet.GetActivePage()->GetDlgItem(IDC_MOLGROUP_CANVAS));
            DialogDriver::NextTick();
            canvas.UpdateWindow();
            page.Click(page.AtRow(IDC_MOLGROUP_LISTMETHODS, round));
            const QPoint o3 = page.AtAtom(canvas, molecule, 2);
            // The drag spans a box from 10 pixels up and left of the atom with index 2 to 10
            // pixels down and right of it, so that atom is selected before the groups are
            // requested.
            page.Drag(o3 - QPoint(10, 10), o3 + QPoint(10, 10));
            DialogDriver::NextTick();
            page.ClickControl(IDC_MOLGROUP_GETFUNCGROUPS);
            page.Click(page.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
            DialogDriver::NextTick();
            page.ClickControl(IDC_MOLGROUP_SETFUNCGROUP);
            press(window, "Cancel");
        });
        EXPECT_EQ(result, IDCANCEL);
        // Row 1 of the method list stands for method 7 and row 2 for method 9, so each round
        // checks the method it clicked.
        EXPECT_EQ(groupNames(molecule, round == 1 ? 7 : 9), (std::vector<CString>{"alcohol"}));
    }
    // The sheet keeps no pages once a run is over, although both runs displayed them.
    EXPECT_EQ(sheet.GetPageCount(), 0);
}

}  // namespace

namespace {

TEST(GroupAndNumberClasses, TheSheetIsAPropertySheetAndBothPagesAreMadeByTheirClass)
{
    // A null molecule is enough here because the sheet is never run; only its class information is
    // examined.
    CDialogGroupAndNumber sheet("Hello", nullptr, true, false, nullptr, 0);
    EXPECT_STREQ(sheet.GetRuntimeClass()->m_lpszClassName, "CDialogGroupAndNumber");
    EXPECT_TRUE(sheet.IsKindOf(&CPropertySheet::classCPropertySheet));
    // The sheet's class cannot create objects by itself, unlike the two page classes below, whose
    // CreateObject returns a new page that the caller must delete.
    EXPECT_EQ(CDialogGroupAndNumber::classCDialogGroupAndNumber.CreateObject(), nullptr);
    for (const CRuntimeClass* type : {&CPageFuncGroup::classCPageFuncGroup, &CPageNumberAtoms::classCPageNumberAtoms}) {
        SCOPED_TRACE(type->m_lpszClassName);
        std::unique_ptr<CObject> page(type->CreateObject());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetRuntimeClass(), type);
        EXPECT_TRUE(page->IsKindOf(&CPropertyPage::classCPropertyPage));
    }
}

// Checking all groups overflows the list, and the vertical scroll bar then narrows the viewport.
// If the column kept its old width, a horizontal bar would appear and cover the bottom row.
TEST_F(GroupAndNumberSheet, TheGroupColumnFitsItsListSoNoHorizontalScrollBarHidesTheLastRow)
{
    CDialogGroupAndNumber sheet("Hello", &molecule, true, false, nullptr, 0);
    run(sheet, [&](QWidget* window) {
        DialogDriver page(*sheet.GetActivePage());
        page.Click(page.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
        page.ClickControl(IDC_MOLGROUP_CHECKALL);
        QApplication::processEvents();
        auto* list = static_cast<QTreeWidget*>(page.Control(IDC_MOLGROUP_LISTGROUPS));
        // Without a vertical bar nothing narrows the viewport and the checks that follow would
        // prove little, so the callback stops here in that case.
        ASSERT_TRUE(list->verticalScrollBar()->isVisible()) << "all groups overflow the list";
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_LE(list->header()->sectionSize(0), list->viewport()->width());
        list->scrollToBottom();
        // The rectangle is in viewport coordinates, so it can be compared with the viewport height
        // only after scrolling to the end.
        const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
        EXPECT_LE(last.bottom(), list->viewport()->height()) << "the last row shows whole";
        press(window, "Cancel");
    });
}

TEST_F(GroupAndNumberSheet, AGrownSheetGivesBothPagesCanvasesTheRoom)
{
    CDialogGroupAndNumber sheet("Hello", &molecule, true, true, nullptr, 0);
    run(sheet, [&](QWidget* window) {
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QWidget* canvas = DialogDriver(*sheet.GetActivePage()).Control(IDC_MOLGROUP_CANVAS);
        const QSize start = canvas->size();
        window->resize(window->size() + QSize(240, 160));
        QApplication::processEvents();
        // The canvas takes up the whole increase in both directions, so the other controls on the
        // page get none of it.
        EXPECT_EQ(canvas->size(), start + QSize(240, 160));
        // The second page is opened only after the resize, so it has to pick up the sheet's new
        // size when it is first shown. Its canvas uses the same control ID, which is why a new
        // driver is made for the page now active.
        ASSERT_TRUE(sheet.SetActivePage(1));
        QApplication::processEvents();
        DialogDriver numbering(*sheet.GetActivePage());
        EXPECT_EQ(numbering.Control(IDC_MOLGROUP_CANVAS)->size(), start + QSize(240, 160));
        press(window, "Cancel");
    });
}

}  // namespace
