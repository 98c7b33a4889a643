// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CDataExchange.h"
#include "qt/CWnd.h"
#include "qt/DialogTemplate.h"

namespace kelvane {

// A dialog built from a template found through the resource chain
// (AfxFindResourceHandle). Creating it makes the window and its controls,
// then runs OnInitDialog, whose base binds the controls (DoDataExchange).
// OK (IDOK, Enter on the default button) runs OnOK; Cancel (IDCANCEL),
// Escape and the close box run OnCancel. The base OnOK and OnCancel end the
// dialog with IDOK and IDCANCEL.
//
// Dialog units convert to pixels by the base units of the template's font
// ("MS Sans Serif" 8 pt stands for Liberation Sans 8 pt): x * cx / 4,
// y * cy / 8 for base units (cx, cy), 6 x 13 pixels at 96 dpi.
class KELVANE_API CDialog : public CWnd {
public:
    // A dialog of template templateId over parent (null: no owner); the
    // window is made by DoModal or Create.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Routes IDOK and IDCANCEL to OnOK and OnCancel.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Runs the dialog modally and returns how it ended (IDOK, IDCANCEL or
    // EndDialog's value); the window is destroyed (WM_DESTROY included)
    // before it returns. -1 when there is no QApplication or no template.
    virtual INT_PTR DoModal();
    // Creates the window without a modal loop and shows it (for hosts and
    // tests that drive it with events); false when it cannot be made.
    // EndDialog then hides and destroys it.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    // Ends the dialog with result.
    void EndDialog(int result);
    // How the dialog last ended; -1 while it has not.
    int GetDialogResult() const { return m_result; }

    // Runs DoDataExchange; false only when no window exists.
    bool UpdateData(bool saveAndValidate = true);
    // Converts a rectangle from dialog units to pixels.
    void MapDialogRect(CRect* rect) const;
    // The template this dialog is built from.
    UINT GetTemplateId() const { return m_templateId; }

    // Runs once the window and its controls exist: the base binds the
    // controls (UpdateData(false)) and returns TRUE.
    virtual BOOL OnInitDialog();

protected:
    // Binds controls and moves data with DDX_ calls; the base does nothing.
    virtual void DoDataExchange(CDataExchange* exchange);
    // OK: the base saves the data (UpdateData) and ends with IDOK.
    virtual void OnOK();
    // Cancel: the base ends with IDCANCEL.
    virtual void OnCancel();

    // Builds the window from the template under parent (a top-level dialog
    // when parentWidget is null or the template has WS_POPUP, else a child
    // page) and runs OnInitDialog; false when no template or no QApplication.
    bool createFromTemplate(HWND parentWidget, bool child);
    // The template, found through the resource chain; null when missing.
    const DialogTemplate* findTemplate() const;

    // The template and the owner the dialog was made with.
    UINT m_templateId;
    CWnd* m_pParentWnd;

private:
    void onOkCommand() { OnOK(); }
    void onCancelCommand() { OnCancel(); }

    int m_result = -1;
    bool m_modal = false;
    // Dialog base units of the created window.
    int m_baseX = 6;
    int m_baseY = 13;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CDialog;
#endif
