// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "platform/Api.h"
#include "qt/CWnd.h"

namespace kelvane {

class CPropertyPage;

constexpr DWORD PSH_NOAPPLYNOW = 0x80;

// The sheet's header: its flags (PSH_NOAPPLYNOW leaves out the Apply button).
struct PROPSHEETHEADER {
    // PSH_ flags.
    DWORD dwFlags = 0;
};

// A modal sheet of pages, one tab each labelled by the page's caption, with
// OK, Cancel and (unless PSH_NOAPPLYNOW) Apply. The pages belong to the
// caller and must outlive the sheet's window.
class KELVANE_API CPropertySheet : public CWnd {
public:
    // A sheet titled caption over parent (null: no owner) that opens on page
    // selectPage; the window is made by DoModal or Create.
    CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // The sheet's run-time class and its message map (OK and Cancel).
    const CRuntimeClass* GetRuntimeClass() const override { return &classCPropertySheet; }
    static const CRuntimeClass classCPropertySheet;
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Adds a page as the last tab (before the window exists).
    void AddPage(CPropertyPage* page);
    // Takes page index out of the list (while no window exists); an index
    // that does not exist does nothing.
    void RemovePage(int index);
    // The number of pages added.
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Page index in the order added; null for one that does not exist.
    CPropertyPage* GetPage(int index) const;
    // The page shown, or null without a window.
    CPropertyPage* GetActivePage() const;
    // Shows page index; false when it does not exist or refused.
    BOOL SetActivePage(int index);
    // The tab labels in order (the window's), empty without a window.
    std::vector<CString> GetTabLabels() const;

    // Runs the sheet modally and returns IDOK or IDCANCEL; the window and
    // the pages' windows are destroyed before it returns. -1 with no pages
    // or without a QApplication.
    virtual INT_PTR DoModal();
    // Creates and shows the window without a modal loop (for tests); false
    // as for DoModal. OK and Cancel then destroy it.
    bool Create(CWnd* parent = nullptr);
    // How the sheet last ended; -1 while it has not.
    int GetSheetResult() const { return m_result; }

    // The header; set its flags before DoModal or Create.
    PROPSHEETHEADER m_psh;

protected:
    // OK: OnKillActive on the shown page, OnApply on every page shown, then
    // the sheet ends with IDOK. Cancel: OnReset on every page shown, IDCANCEL.
    void pressOk();
    void pressCancel();
    void pressApply();

private:
    bool createWindow(CWnd* parent);
    // Creates page index's window if it has none yet and shows it.
    void showPage(int index);
    void endSheet(int result);

    CString m_caption;
    CWnd* m_pParentWnd;
    UINT m_startPage;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    int m_result = -1;
    bool m_modal = false;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::PSH_NOAPPLYNOW;
using kelvane::PROPSHEETHEADER;
using kelvane::CPropertySheet;
#endif
