// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "DialogFixtures.h"

namespace {

using MethodAndGroupLists = FuncGroupDialog;

// The fixture adds ids 7, 2 and 9, and the list shows them as 2, 7 and 9. Neither the row index
// nor the order of adding gives the id, so each click must yield the id belonging to its row.
TEST_F(MethodAndGroupLists, RowsInMethodOrderAndAClickMakesTheRowsOwnIdCurrent)
{
    CListMethod& list = dialog.m_listMethod;
    EXPECT_EQ(list.GetColumnHeading(), "Methods");
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    EXPECT_EQ(dialog.m_listFuncGroups.GetColumnHeading(), "Functional Groups");
    const std::pair<const char*, long> rows[] = {{"Metabolism", 2}, {"Reactivity", 7}, {"Toxicity", 9}};
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.GetItemText(row, 0), rows[row].first);
        driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, row));
        EXPECT_EQ(molecule.GetCurrentMethod(), rows[row].second);
    }
}

TEST_F(MethodAndGroupLists, RowsShowUtf8MethodNames)
{
    // The list is filled when the dialog is created, so the dialog is closed, the methods are
    // added and it is created again.
    dialog.DestroyWindow();
    // The literal is split after \xa9 because a hex escape takes in every hex digit that follows,
    // and the next letter, a, is one.
    const char* const names[] = {"R\xc3\xa9" "activit\xc3\xa9 \xe2\x80\x94 \xc3\xa9lectrophile",
                                 "\xe5\x8f\x8d\xe5\xba\x94\xe6\x80\xa7",
                                 "\xd0\xa2\xd0\xbe\xd0\xba\xd1\x81\xd0\xb8\xd1\x87\xd0\xbd\xd0\xbe\xd1\x81\xd1\x82\xd1\x8c"};
    for (int i = 0; i < 3; ++i) {
        molecule.AddNewMethod(20 + i, names[i]);
    }
    ASSERT_TRUE(dialog.Create(IDD_DIALOG_MOLGROUP));
    // Reads the Qt items directly, so the check is on the text the user sees and not on what
    // GetItemText converts back.
    auto* rows = static_cast<QTreeWidget*>(driver.Control(IDC_MOLGROUP_LISTMETHODS));
    std::vector<QString> shown;
    for (int row = 0; row < rows->topLevelItemCount(); ++row) {
        shown.push_back(rows->topLevelItem(row)->text(0));
    }
    for (const QString& name :
         {QStringLiteral(u"Réactivité — électrophile"), QStringLiteral(u"反应性"), QStringLiteral(u"Токсичность")}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name.toStdString();
    }
    const int row = static_cast<int>(std::find(shown.begin(), shown.end(), QStringLiteral(u"反应性")) - shown.begin());
    EXPECT_EQ(dialog.m_listMethod.GetItemText(row, 0), names[1]) << "read back as the same bytes";
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, row));
    // The name at index 1 was added with id 20 + 1.
    EXPECT_EQ(molecule.GetCurrentMethod(), 21);
}

TEST_F(MethodAndGroupLists, AClickBelowTheRowsMakesNoMethodCurrentAndTheNextTickClearsTheGroups)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    selectC2AndO3();
    getGroups();
    ASSERT_EQ(groupRows(), 1);
    // The click changes the current method at once, while the group rows stay until the timer
    // notices, hence the tick before the second check.
    driver.Click(driver.BelowRows(IDC_MOLGROUP_LISTMETHODS));
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    DialogDriver::NextTick();
    EXPECT_EQ(groupRows(), 0);
}

TEST_F(MethodAndGroupLists, TheKeyboardMovesTheHighlightOnly)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    driver.Key(Qt::Key_Down);
    EXPECT_EQ(dialog.m_listMethod.GetNextItem(-1, LVNI_SELECTED), 1);
    // Row 1 is now highlighted, but the current method is still 2, the id of the clicked row 0.
    EXPECT_EQ(molecule.GetCurrentMethod(), 2);

    driver.ClickControl(IDC_MOLGROUP_CHECKALL);
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 1));
    EXPECT_EQ(dialog.m_listFuncGroups.GetSelectedGroup(), "phenol");
    driver.Key(Qt::Key_Down);
    // The same holds for groups: the picked name comes from the click, not from the highlight.
    EXPECT_EQ(dialog.m_listFuncGroups.GetSelectedGroup(), "phenol");
}

TEST_F(MethodAndGroupLists, ShowAllAsksWithoutASelectionAndOtherwiseNothingIsAsked)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    // No atom is selected and show all is off, so the fill returns without asking the molecule for
    // names.
    dialog.m_listFuncGroups.FillGroups();
    EXPECT_EQ(molecule.asked, 0);
    EXPECT_EQ(groupRows(), 0);
    driver.ClickControl(IDC_MOLGROUP_CHECKALL);
    EXPECT_EQ(molecule.asked, 1);
    EXPECT_TRUE(molecule.askedShowAll);
    // The whole catalogue is listed, although no atom is selected.
    EXPECT_EQ(groupRows(), 16);
}

TEST_F(MethodAndGroupLists, APickedNameSurvivesARefillWithNoRowHighlighted)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    selectC2AndO3();
    getGroups();
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
    // The second fill rebuilds the rows, which drops the highlight; the picked name is kept apart
    // from the rows and survives.
    getGroups();
    EXPECT_EQ(dialog.m_listFuncGroups.GetSelectedGroup(), "alcohol");
    EXPECT_EQ(dialog.m_listFuncGroups.GetNextItem(-1, LVNI_SELECTED), -1);
    // A click off the rows forgets it.
    driver.Click(driver.BelowRows(IDC_MOLGROUP_LISTGROUPS));
    EXPECT_FALSE(dialog.m_listFuncGroups.HasSelectedGroup());
}

// ClearGroups empties the list only if FillGroups has run since the last clear, so repeated clears
// leave the rows alone.
TEST_F(MethodAndGroupLists, ClearingTwiceEmptiesOnceUntilTheNextFill)
{
    ListFuncGroups& list = dialog.m_listFuncGroups;
    list.ClearGroups();
    // Inserted directly, not through FillGroups, so the list does not count as filled and the next
    // clear leaves this row.
    list.InsertItem(0, "kept");
    list.ClearGroups();
    EXPECT_EQ(list.GetItemCount(), 1);
    // A fill needs a current method and a selected atom; both are set on the molecule, without the
    // dialog's controls.
    molecule.SetCurrentMethod(2);
    molecule.SetAtomSelection(2, true);
    list.FillGroups();
    list.ClearGroups();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(MethodAndGroupLists, ALongMethodNameIsListedWhole)
{
    dialog.DestroyWindow();
    const std::string name(5000, 'x');
    // Id 1 sorts before the fixture's 2, 7 and 9, so the long name is in row 0. At 5000 characters
    // it would come back cut if it passed through a short fixed buffer.
    molecule.AddNewMethod(1, CString(name.c_str()));
    ASSERT_TRUE(dialog.Create(IDD_DIALOG_MOLGROUP));
    EXPECT_EQ(std::string(dialog.m_listMethod.GetItemText(0, 0).GetString()), name);
}

}  // namespace
