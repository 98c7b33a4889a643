// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CPropertySheet.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "qt/CPropertyPage.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogWidget.h"
#include "qt/QtText.h"

namespace kelvane {

namespace {

// Builds and runs a tabbed dialog. createWindow gives each page an empty holder tab, and showPage
// creates the page's window in it on first display and makes the page active. A tab change or OK
// first asks the active page through OnKillActive; OK, Cancel and Apply then reach only pages
// marked m_shown. endSheet records the outcome in m_result, which DoModal returns after destroying
// the window.
QTabWidget* tabsOf(HWND sheet)
{
    return sheet != nullptr ? sheet->findChild<QTabWidget*>() : nullptr;
}

}  // namespace

const CRuntimeClass CPropertySheet::classCPropertySheet = {"CPropertySheet", &CObject::classCObject, nullptr};

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : m_caption(caption != nullptr ? caption : ""), m_pParentWnd(parent), m_startPage(selectPage)
{
}

CPropertySheet::~CPropertySheet() = default;

const MessageMap* CPropertySheet::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        onCommand<&CPropertySheet::pressOk>(IDOK),
        onCommand<&CPropertySheet::pressCancel>(IDCANCEL),
    };
    static const MessageMap map(&CWnd::GetThisMessageMap, entries);
    return &map;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page != nullptr) {
        m_pages.push_back(page);
    }
}

void CPropertySheet::RemovePage(int index)
{
    // Tab positions double as indexes into m_pages, so removal is refused while a window exists.
    if (index >= 0 && index < GetPageCount() && GetSafeHwnd() == nullptr) {
        m_pages.erase(m_pages.begin() + index);
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetSafeHwnd() != nullptr ? GetPage(m_active) : nullptr;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    QTabWidget* tabs = tabsOf(GetSafeHwnd());
    if (tabs == nullptr || GetPage(index) == nullptr) {
        return FALSE;
    }
    // The currentChanged handler runs inside this call. If the active page refuses to leave, the
    // handler puts the old tab back and m_active still differs from index, which gives FALSE.
    tabs->setCurrentIndex(index);
    return m_active == index ? TRUE : FALSE;
}

std::vector<CString> CPropertySheet::GetTabLabels() const
{
    std::vector<CString> labels;
    if (QTabWidget* tabs = tabsOf(GetSafeHwnd())) {
        for (int i = 0; i < tabs->count(); ++i) {
            labels.push_back(fromQString(tabs->tabText(i)));
        }
    }
    return labels;
}

bool CPropertySheet::createWindow(CWnd* parent)
{
    // Widgets need a QApplication; a plain QCoreApplication fails the cast and is refused like a
    // missing one.
    if (m_pages.empty() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        GetSafeHwnd() != nullptr) {
        return false;
    }
    QWidget* parentWidget = parent != nullptr ? parent->GetSafeHwnd() : QApplication::activeWindow();
    auto* sheet = new DialogWidget(parentWidget);
    sheet->setWindowTitle(toQString(m_caption));
    auto* tabs = new QTabWidget(sheet);
    for (CPropertyPage* page : m_pages) {
        // The page's window comes later, into this holder, when its tab is shown.
        auto* holder = new QWidget;
        const DialogTemplate* dialog = page->findTemplate();
        if (dialog != nullptr) {
            // The holder is sized from the template because the page's window does not exist yet,
            // so the tab area has room for pages not shown so far.
            holder->setMinimumSize(DialogBuilder(*dialog).clientSize());
        }
        // The page fills its tab as the sheet grows.
        auto* fill = new QVBoxLayout(holder);
        fill->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(holder, toQString(page->GetCaption()));
    }
    auto* buttons = new QDialogButtonBox(sheet);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    // OK and Cancel go through WM_COMMAND so that the message map picks the handler, pressOk or
    // pressCancel by default.
    QObject::connect(ok, &QPushButton::clicked, sheet,
                     [this] { SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)); });
    QObject::connect(cancel, &QPushButton::clicked, sheet,
                     [this] { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)); });
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) {
        QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
        QObject::connect(apply, &QPushButton::clicked, sheet, [this] { pressApply(); });
    }
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // Must come before showPage, which finds the tabs through GetSafeHwnd and would return without
    // showing a page.
    SubclassWindow(sheet);

    m_active = -1;
    m_result = -1;
    // The pages outlive the window and can be shown in a later run, so marks left by an earlier
    // one are cleared.
    for (CPropertyPage* page : m_pages) {
        page->m_shown = false;
    }
    // A start page past the end falls back to the first: with 3 pages, 5 opens page 0.
    const int start = m_startPage < m_pages.size() ? static_cast<int>(m_startPage) : 0;
    tabs->setCurrentIndex(start);
    showPage(start);
    // Connected only now: adding the first tab announces it as current,
    // and a page is made only when its tab is really shown.
    QObject::connect(tabs, &QTabWidget::currentChanged, sheet, [this, tabs](int index) {
        if (index == m_active) {
            return;
        }
        CPropertyPage* leaving = GetPage(m_active);
        if (leaving != nullptr && !leaving->OnKillActive()) {
            // The tab has already moved when the signal arrives, so a refusal has to move it back;
            // the blocker keeps that from being announced as another change.
            const QSignalBlocker block(tabs);
            tabs->setCurrentIndex(m_active);
            return;
        }
        showPage(index);
    });
    return true;
}

void CPropertySheet::showPage(int index)
{
    CPropertyPage* page = GetPage(index);
    QTabWidget* tabs = tabsOf(GetSafeHwnd());
    if (page == nullptr || tabs == nullptr) {
        return;
    }
    // On later visits the window exists and this block is skipped. If creation fails, m_shown
    // stays false, so OK, Cancel and Apply pass the page by.
    if (page->GetSafeHwnd() == nullptr && page->createFromTemplate(tabs->widget(index), true)) {
        tabs->widget(index)->layout()->addWidget(page->GetSafeHwnd());
        // Page templates start disabled; a shown page is live.
        page->GetSafeHwnd()->setEnabled(true);
        page->GetSafeHwnd()->show();
        page->m_shown = true;
    }
    // Set before OnSetActive, so a page that calls GetActivePage from there gets itself.
    m_active = index;
    page->OnSetActive();
}

INT_PTR CPropertySheet::DoModal()
{
    m_modal = true;
    if (!createWindow(m_pParentWnd)) {
        m_modal = false;
        return -1;
    }
    // A page's OnSetActive may already have ended the sheet during createWindow; m_result is then
    // no longer -1 and the modal loop must not start.
    if (m_result == -1 && GetSafeHwnd() != nullptr) {
        const int result = static_cast<QDialog*>(GetSafeHwnd())->exec();
        // When the loop ends without endSheet, the outcome comes from the dialog's own code:
        // Accepted gives IDOK, anything else IDCANCEL.
        if (m_result == -1) {
            m_result = result == QDialog::Accepted ? IDOK : IDCANCEL;
        }
    }
    DestroyWindow();
    m_modal = false;
    return m_result;
}

bool CPropertySheet::Create(CWnd* parent)
{
    m_modal = false;
    if (!createWindow(parent)) {
        return false;
    }
    GetSafeHwnd()->show();
    return true;
}

void CPropertySheet::pressOk()
{
    // Only the active page is asked, because the other shown pages already agreed when their tabs
    // were left.
    CPropertyPage* active = GetActivePage();
    if (active != nullptr && !active->OnKillActive()) {
        return;
    }
    for (CPropertyPage* page : m_pages) {
        if (page->m_shown) {
            page->OnApply();
        }
    }
    endSheet(IDOK);
}

void CPropertySheet::pressCancel()
{
    // OnKillActive is not called here, so input that fails the exchange cannot hold up Cancel.
    for (CPropertyPage* page : m_pages) {
        if (page->m_shown) {
            page->OnReset();
        }
    }
    endSheet(IDCANCEL);
}

void CPropertySheet::pressApply()
{
    // Unlike OK, this leaves m_result as it is and the sheet open.
    for (CPropertyPage* page : m_pages) {
        if (page->m_shown) {
            page->OnApply();
        }
    }
}

void CPropertySheet::endSheet(int result)
{
    // Stored before the run ends, so DoModal finds this result and does not derive one from the
    // dialog's code.
    m_result = result;
    endRun(m_modal, result);
}

}  // namespace kelvane
