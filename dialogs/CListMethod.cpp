// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/CListMethod.h"

#include "molecule/CMolecule.h"

namespace kelvane {

namespace {

// Lists the molecule's methods and reports a click back to it. FillMethods stores a method's id
// with its row and OnLButtonDown reads it from there, so a click needs no lookup by name.
const CString s_methodsHeader("Methods");

}  // namespace

CListMethod::~CListMethod() = default;

const MessageMap* CListMethod::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        onMessage<&CListMethod::OnLButtonDown>(WM_LBUTTONDOWN),
    };
    static const MessageMap map(&CListCtrl::GetThisMessageMap, entries);
    return &map;
}

void CListMethod::FillMethods()
{
    DeleteAllItems();
    if (!m_molecule) {
        return;
    }
    // Without this a refill would add a second column beside the old one.
    DeleteColumn(0);
    InsertColumn(0, s_methodsHeader, LVCFMT_LEFT, 100, 0);
    // The name goes in as it is: a method name may be of any length.
    for (int i = 0; i < m_molecule->GetNumMethods(); ++i) {
        InsertItem(i, m_molecule->GetMethodNameAt(i));
        SetItemData(i, static_cast<DWORD_PTR>(static_cast<LPARAM>(m_molecule->GetMethodIdAt(i))));
    }
}

bool CListMethod::HasCurrentMethod() const
{
    return m_molecule && m_molecule->GetCurrentMethod() != -1;
}

void CListMethod::OnLButtonDown(UINT, CPoint point)
{
    const int row = HitTest(point);
    // Undoes the casts of FillMethods in reverse, so an id keeps its sign.
    const long id = row < 0 ? -1 : static_cast<long>(static_cast<LPARAM>(GetItemData(row)));
    if (m_molecule) {
        m_molecule->SetCurrentMethod(id);
    }
    // The control still gets the click for its own handling, such as the highlight.
    Default();
}

}  // namespace kelvane
