// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CDialog.h"

namespace kelvane {

class CPropertySheet;

// A page of a property sheet, built from a child template whose caption is
// the tab's label. The sheet creates the page's window the first time its
// tab is shown (the template's initially-disabled style is dropped then)
// and keeps it until the sheet closes.
class KELVANE_API CPropertyPage : public CDialog {
public:
    // A page of child template templateId; its window is made by the sheet.
    explicit CPropertyPage(UINT templateId);
    ~CPropertyPage() override;

    // The page's run-time class and its message map.
    const CRuntimeClass* GetRuntimeClass() const override { return &classCPropertyPage; }
    static const CRuntimeClass classCPropertyPage;
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // The tab label: the template's caption, empty when it is missing.
    CString GetCaption() const;

    // Called when the page is shown and before another is shown; false
    // keeps the page.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // The sheet's OK reaches pages that were shown: OnApply, whose base runs
    // OnOK. Its Cancel reaches them through OnReset, whose base runs OnCancel.
    virtual BOOL OnApply();
    virtual void OnReset();

    // True once the page's window has been created in a sheet.
    bool WasShown() const { return m_shown; }

protected:
    // A page's OK and Cancel end nothing; the sheet closes itself.
    void OnOK() override;
    void OnCancel() override;

private:
    friend class CPropertySheet;
    bool m_shown = false;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CPropertyPage;
#endif
