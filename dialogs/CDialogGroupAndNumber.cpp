// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/CDialogGroupAndNumber.h"

#include "dialogs/CPageFuncGroup.h"
#include "dialogs/CPageNumberAtoms.h"

namespace kelvane {

const CRuntimeClass CDialogGroupAndNumber::classCDialogGroupAndNumber = {
    "CDialogGroupAndNumber", &CPropertySheet::classCPropertySheet, nullptr};

namespace {

// The page shown first, held to the pages requested: one past them would
// otherwise open the first.
UINT startPage(bool addFuncGroupPage, bool addNumberPage, UINT selectPage)
{
    const UINT pages = (addFuncGroupPage ? 1u : 0u) + (addNumberPage ? 1u : 0u);
    return pages > 0 && selectPage >= pages ? pages - 1 : selectPage;
}

}  // namespace

CDialogGroupAndNumber::CDialogGroupAndNumber(const char* title, CMolecule* molecule, bool addFuncGroupPage,
                                             bool addNumberPage, CWnd* parent, UINT selectPage)
    : CPropertySheet(title, parent, startPage(addFuncGroupPage, addNumberPage, selectPage)),
      m_molecule(molecule),
      m_addFuncGroupPage(addFuncGroupPage),
      m_addNumberPage(addNumberPage)
{
}

CDialogGroupAndNumber::~CDialogGroupAndNumber() = default;

const MessageMap* CDialogGroupAndNumber::GetThisMessageMap()
{
    static const MessageMap map(&CPropertySheet::GetThisMessageMap);
    return &map;
}

INT_PTR CDialogGroupAndNumber::DoModal()
{
    if (!m_addFuncGroupPage && !m_addNumberPage) {
        return -1;
    }
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CPageFuncGroup funcGroupPage(m_molecule);
    CPageNumberAtoms numberPage(m_molecule);
    if (m_addFuncGroupPage) {
        AddPage(&funcGroupPage);
    }
    if (m_addNumberPage) {
        AddPage(&numberPage);
    }
    const INT_PTR result = CPropertySheet::DoModal();
    // The pages die with this call; a sheet that kept them listed would
    // reach freed pages in its next run.
    while (GetPageCount() > 0) {
        RemovePage(GetPageCount() - 1);
    }
    return result;
}

}  // namespace kelvane
