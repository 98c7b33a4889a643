#include <gtest/gtest.h>

#include <string>

#include "DialogFixtures.h"

namespace {

using MethodAndGroupLists = FuncGroupDialog;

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

TEST_F(MethodAndGroupLists, AClickBelowTheRowsMakesNoMethodCurrentAndTheNextTickClearsTheGroups)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    selectC2AndO3();
    getGroups();
    ASSERT_EQ(groupRows(), 1);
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
    EXPECT_EQ(molecule.GetCurrentMethod(), 2);

    driver.ClickControl(IDC_MOLGROUP_CHECKALL);
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 1));
    EXPECT_EQ(dialog.m_listFuncGroups.GetSelectedGroup(), "phenol");
    driver.Key(Qt::Key_Down);
    EXPECT_EQ(dialog.m_listFuncGroups.GetSelectedGroup(), "phenol");
}

TEST_F(MethodAndGroupLists, ShowAllAsksWithoutASelectionAndOtherwiseNothingIsAsked)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    dialog.m_listFuncGroups.FillGroups();
    EXPECT_EQ(molecule.asked, 0);
    EXPECT_EQ(groupRows(), 0);
    driver.ClickControl(IDC_MOLGROUP_CHECKALL);
    EXPECT_EQ(molecule.asked, 1);
    EXPECT_TRUE(molecule.askedShowAll);
    EXPECT_EQ(groupRows(), 16);
}

TEST_F(MethodAndGroupLists, APickedNameSurvivesARefillWithNoRowHighlighted)
{
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
    selectC2AndO3();
    getGroups();
    driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
    getGroups();
    EXPECT_EQ(dialog.m_listFuncGroups.GetSelectedGroup(), "alcohol");
    EXPECT_EQ(dialog.m_listFuncGroups.GetNextItem(-1, LVNI_SELECTED), -1);
    // A click off the rows forgets it.
    driver.Click(driver.BelowRows(IDC_MOLGROUP_LISTGROUPS));
    EXPECT_FALSE(dialog.m_listFuncGroups.HasSelectedGroup());
}

TEST_F(MethodAndGroupLists, ClearingTwiceEmptiesOnceUntilTheNextFill)
{
    ListFuncGroups& list = dialog.m_listFuncGroups;
    list.ClearGroups();
    list.InsertItem(0, "kept");
    list.ClearGroups();
    EXPECT_EQ(list.GetItemCount(), 1);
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
    molecule.AddNewMethod(1, CString(name.c_str()));
    ASSERT_TRUE(dialog.Create(IDD_DIALOG_MOLGROUP));
    EXPECT_EQ(std::string(dialog.m_listMethod.GetItemText(0, 0).GetString()), name);
}

}  // namespace
