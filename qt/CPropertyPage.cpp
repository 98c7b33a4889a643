// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CPropertyPage.h"

#include "qt/ResourceModule.h"

namespace kelvane {

// Supplies a page's default answers to its sheet. Activation is accepted, leaving depends on the
// data exchange, and apply and reset run OnOK and OnCancel, which are empty here so that the
// page's window stays until the sheet goes.
const CRuntimeClass CPropertyPage::classCPropertyPage = {"CPropertyPage", &CObject::classCObject, nullptr};

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

CPropertyPage::~CPropertyPage() = default;

const MessageMap* CPropertyPage::GetThisMessageMap()
{
    // Has no entries of its own, so lookup passes on to CDialog's map.
    static const MessageMap map(&CDialog::GetThisMessageMap);
    return &map;
}

CString CPropertyPage::GetCaption() const
{
    const DialogTemplate* page = findTemplate();
    return page != nullptr ? page->caption : CString();
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed exchange keeps the user on this page; the sheet's OK asks the same question and
    // stops too.
    return UpdateData(true) ? TRUE : FALSE;
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

}  // namespace kelvane
