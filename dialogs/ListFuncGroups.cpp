// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/ListFuncGroups.h"

#include "molecule/CMolecule.h"

namespace kelvane {

namespace {

// Shows the group names a molecule offers in a one-column list and keeps the clicked one as text,
// so the pick does not depend on rows that each refill deletes.
const CString s_groupsHeader("Functional Groups");

}  // namespace

ListFuncGroups::~ListFuncGroups() = default;

const MessageMap* ListFuncGroups::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        onMessage<&ListFuncGroups::OnLButtonDown>(WM_LBUTTONDOWN),
    };
    static const MessageMap map(&CListCtrl::GetThisMessageMap, entries);
    return &map;
}

void ListFuncGroups::InitColumn()
{
    DeleteAllItems();
    // Without this a second call would add a second column.
    DeleteColumn(0);
    InsertColumn(0, s_groupsHeader, LVCFMT_LEFT, 100, 0);
}

void ListFuncGroups::FillGroups()
{
    DeleteAllItems();
    if (!m_molecule || m_molecule->GetCurrentMethod() == -1 ||
        (m_molecule->GetNumSelectedAtoms() == 0 && !m_molecule->IsShowingAllGroups())) {
        // The rows are gone but m_cleared stays as it was, so a later ClearGroups can still drop
        // an earlier pick.
        return;
    }
    Array<CString> names;
    m_molecule->GetFunctionalGroups(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        InsertItem(i, names[i]);
    }
    m_cleared = false;
}

void ListFuncGroups::ClearGroups()
{
    if (m_cleared) {
        return;
    }
    DeleteAllItems();
    m_selectedGroup = CString();
    m_cleared = true;
}

void ListFuncGroups::OnLButtonDown(UINT, CPoint point)
{
    const int row = HitTest(point);
    m_selectedGroup = row < 0 ? CString() : GetItemText(row, 0);
    // The pick is stored before the control handles the click itself.
    Default();
}

}  // namespace kelvane
