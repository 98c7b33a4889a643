// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CDialog.h"

#include <QApplication>

#include "qt/DialogBuilder.h"
#include "qt/DialogWidget.h"
#include "qt/ExtensionModule.h"
#include "qt/QtText.h"

namespace kelvane {

namespace {

// Widgets need a full QApplication; the cast also fails for a plain QCoreApplication, not just
// when there is none.
bool haveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

const MessageMap* CDialog::GetThisMessageMap()
{
    // Commands not listed here are looked up in CWnd's map.
    static const MessageMapEntry entries[] = {
        onCommand<&CDialog::onOkCommand>(IDOK),
        onCommand<&CDialog::onCancelCommand>(IDCANCEL),
    };
    static const MessageMap map(&CWnd::GetThisMessageMap, entries);
    return &map;
}

const DialogTemplate* CDialog::findTemplate() const
{
    HINSTANCE module = AfxFindResourceHandle(m_templateId, RT_DIALOG);
    return module != nullptr ? module->FindDialog(m_templateId) : nullptr;
}

bool CDialog::createFromTemplate(HWND parentWidget, bool child)
{
    const DialogTemplate* dialog = findTemplate();
    // An existing window is refused too, so DoModal and Create both fail while the dialog is open.
    if (dialog == nullptr || !haveWidgets() || GetSafeHwnd() != nullptr) {
        return false;
    }
    const DialogBuilder builder(*dialog);
    // A child page is a plain widget. The other kind must be a QDialog, because DoModal casts the
    // window to one and calls exec on it.
    QWidget* widget = child ? new QWidget(parentWidget) : new DialogWidget(parentWidget);
    widget->setFont(builder.font());
    widget->setWindowTitle(toQString(dialog->caption));
    // The template gives the starting and the smallest size; a dialog
    // window can grow from there.
    widget->resize(builder.clientSize());
    if (!child) {
        widget->setMinimumSize(builder.clientSize());
    }
    widget->setMouseTracking(true);
    builder.buildControls(widget);
    // Stored before OnInitDialog runs, so that MapDialogRect already converts with this font's
    // units there.
    m_baseX = builder.baseX();
    m_baseY = builder.baseY();
    SubclassWindow(widget);
    // Reset before OnInitDialog, which may itself call EndDialog. Both callers test for -1
    // afterwards to see whether the dialog has already ended.
    m_result = -1;
    OnInitDialog();
    return true;
}

INT_PTR CDialog::DoModal()
{
    if (!haveWidgets()) {
        return -1;
    }
    // Without an owner the dialog goes over whichever window is active.
    QWidget* parent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : QApplication::activeWindow();
    // Set before the window is built, because EndDialog passes this flag on and can be called from
    // OnInitDialog.
    m_modal = true;
    if (!createFromTemplate(parent, false)) {
        m_modal = false;
        return -1;
    }
    // Skips the modal loop when OnInitDialog has already ended the dialog.
    if (m_result == -1 && GetSafeHwnd() != nullptr) {
        auto* dialog = static_cast<QDialog*>(GetSafeHwnd());
        const int result = dialog->exec();
        // A value given to EndDialog wins over the one from exec: after EndDialog(5) the 5 stays.
        // The value from exec counts only if the loop ended in another way.
        if (m_result == -1) {
            m_result = result;
        }
    }
    // The window goes before DoModal returns, so OnDestroy runs (and stops
    // timers) while the host's data is still there.
    DestroyWindow();
    m_modal = false;
    return m_result;
}

bool CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_pParentWnd = parent;
    m_modal = false;
    if (!createFromTemplate(parent != nullptr ? parent->GetSafeHwnd() : nullptr, false)) {
        return false;
    }
    // A dialog that ended during OnInitDialog is not shown, though Create still returns true.
    if (m_result == -1) {
        GetSafeHwnd()->show();
    }
    return true;
}

void CDialog::EndDialog(int result)
{
    // Stored before the run is ended, so DoModal finds it when exec returns.
    m_result = result;
    endRun(m_modal, result);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return true;
}

void CDialog::MapDialogRect(CRect* rect) const
{
    if (rect == nullptr) {
        return;
    }
    *rect = DialogBuilder::toPixels(*rect, m_baseX, m_baseY);
}

BOOL CDialog::OnInitDialog()
{
    // The controls are bound on this first pass, so an override should call the base before it
    // uses them.
    UpdateData(false);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    // Saved while the controls still exist, since ending the dialog can destroy them.
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData here, so the members keep the values they had before.
    EndDialog(IDCANCEL);
}

}  // namespace kelvane
