// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CWnd.h"
#include "qt/DialogBuilder.h"

#include <vector>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "qt/QtText.h"
#include "qt/WindowHook.h"

namespace kelvane {

namespace {

// Ties a window object to a Qt widget through a WindowHook that bind() creates, and turns window
// calls into operations on that widget. Messages sent to a bound window go through its hook;
// WindowProc picks a handler from the message maps and otherwise lets the hook run the widget's
// own processing. The widget and hook pointers are set together, and most calls test one of them
// first. Whether the hook routes events also decides who owns the widget.
constexpr const char* kControlId = DialogBuilder::kControlId;

// The bound windows of widget and its descendants, parents first.
std::vector<WindowHook*> hooksBelow(QWidget* widget)
{
    std::vector<WindowHook*> hooks;
    if (WindowHook* own = WindowHook::of(widget)) {
        hooks.push_back(own);
    }
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (WindowHook* hook = WindowHook::of(child)) {
            hooks.push_back(hook);
        }
    }
    return hooks;
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    m_temporaries.clear();
    if (m_hook == nullptr) {
        return;
    }
    WindowHook* hook = m_hook;
    QWidget* widget = m_hWnd;
    // A routed widget belongs to this object and is deleted with it; one bound by Attach stays
    // with its owner.
    const bool owned = hook->routes();
    hook->release();
    // Both pointers are cleared before the widget goes, so a call that comes back here during its
    // teardown finds no window.
    m_hook = nullptr;
    m_hWnd = nullptr;
    if (owned) {
        // No WM_DESTROY is delivered on this path: the derived part of the object is already gone,
        // so its handlers could not run.
        hook->markDestroyed();
        delete widget;
    }
}

const MessageMap* CWnd::GetThisMessageMap()
{
    static const MessageMap map(&CCmdTarget::GetThisMessageMap);
    return &map;
}

CWnd* CWnd::FromHandlePermanent(HWND widget)
{
    WindowHook* hook = WindowHook::of(widget);
    return hook != nullptr ? hook->owner() : nullptr;
}

bool CWnd::bind(HWND widget, bool routes)
{
    // One object holds one widget and one widget has one owner. A refused call leaves the existing
    // binding untouched.
    if (widget == nullptr || m_hWnd != nullptr || FromHandlePermanent(widget) != nullptr) {
        return false;
    }
    m_hWnd = widget;
    m_hook = new WindowHook(this, widget, routes);
    return true;
}

bool CWnd::Attach(HWND widget)
{
    return bind(widget, false);
}

HWND CWnd::Detach()
{
    HWND widget = m_hWnd;
    if (m_hook != nullptr) {
        m_hook->release();
        // A routing hook may be inside one of its own events.
        if (m_hook->routes()) {
            m_hook->deleteLater();
        } else {
            delete m_hook;
        }
    }
    m_hook = nullptr;
    m_hWnd = nullptr;
    return widget;
}

bool CWnd::SubclassWindow(HWND widget)
{
    return bind(widget, true);
}

bool CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) {
        return false;
    }
    QWidget* widget = m_hWnd;
    // Every bound window below hears WM_DESTROY while all of them still exist.
    for (WindowHook* hook : hooksBelow(widget)) {
        // Hooks without an owner, hooks that do not route and hooks already marked are passed
        // over. The mark is set before delivery, so it already holds while the handler runs.
        if (hook->owner() != nullptr && hook->routes() && !hook->destroyed()) {
            hook->markDestroyed();
            hook->deliver(WM_DESTROY, 0, 0, nullptr, nullptr);
        }
    }
    // Unlike the destructor, this also deletes a widget that was bound by Attach.
    delete widget;
    // Pointers that GetDlgItem returned for unbound controls are invalid from here on.
    m_temporaries.clear();
    return true;
}

void CWnd::GetClientRect(CRect* rect) const
{
    if (rect == nullptr) {
        return;
    }
    // A default QRect is 0 by 0, so without a window the caller gets an empty rectangle.
    const QRect client = m_hook != nullptr ? m_hook->clientRect() : QRect();
    rect->SetRect(0, 0, client.width(), client.height());
}

void CWnd::MapWindowPoints(const CWnd* to, CPoint* points, UINT count) const
{
    if (m_hook == nullptr || points == nullptr) {
        return;
    }
    // A target that has no window is treated like null: the points end up in screen pixels.
    const WindowHook* target = to != nullptr ? to->m_hook : nullptr;
    for (UINT i = 0; i < count; ++i) {
        // Client pixels are shifted to widget pixels first. With a client origin of (0, 20), point
        // (5, 5) is (5, 25) on the widget. The target's origin is subtracted again on the way
        // back.
        const QPoint client = QPoint(points[i].x, points[i].y) + m_hook->clientOrigin();
        const QPoint global = m_hook->clientWidget()->mapToGlobal(client);
        QPoint mapped = global;
        if (target != nullptr) {
            mapped = target->clientWidget()->mapFromGlobal(global) - target->clientOrigin();
        }
        points[i] = CPoint(mapped.x(), mapped.y());
    }
}

void CWnd::MapWindowPoints(const CWnd* to, CRect* rect) const
{
    if (rect == nullptr) {
        return;
    }
    // The corners are mapped separately and written back unsorted. Without a window they stay
    // unchanged, and so does the rectangle.
    CPoint corners[2] = {CPoint(rect->left, rect->top), CPoint(rect->right, rect->bottom)};
    MapWindowPoints(to, corners, 2);
    rect->SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    if (m_hook == nullptr) {
        return;
    }
    QWidget* client = m_hook->clientWidget();
    if (rect == nullptr) {
        client->update();
        return;
    }
    // The copy keeps the caller's rectangle as it was. Normalizing turns (30, 10)-(10, 40) into x
    // 10, y 10, width 20, height 30; a negative width would mark nothing for repainting.
    CRect box = *rect;
    box.NormalizeRect();
    client->update(QRect(box.left, box.top, box.Width(), box.Height()).translated(m_hook->clientOrigin()));
}

void CWnd::UpdateWindow()
{
    if (m_hook != nullptr) {
        m_hook->clientWidget()->repaint();
    }
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // Read before the change. Qt also reports a widget as disabled while one of its ancestors is.
    const BOOL wasDisabled = m_hWnd->isEnabled() ? FALSE : TRUE;
    m_hWnd->setEnabled(enable != FALSE);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const
{
    return m_hWnd != nullptr && m_hWnd->isEnabled();
}

bool CWnd::ShowWindow(int command)
{
    if (m_hWnd == nullptr) {
        return false;
    }
    const bool wasVisible = m_hWnd->isVisible();
    // Every command but SW_HIDE simply shows the widget; other differences between commands are
    // ignored.
    m_hWnd->setVisible(command != SW_HIDE);
    return wasVisible;
}

bool CWnd::IsWindowVisible() const
{
    return m_hWnd != nullptr && m_hWnd->isVisible();
}

void CWnd::SetWindowText(const CString& text)
{
    if (m_hWnd == nullptr) {
        return;
    }
    const QString value = toQString(text);
    // The widget's type decides where its text lives. GetWindowText tests the same types, so a new
    // case here needs its twin there.
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(m_hWnd)) {
        label->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        edit->setText(value);
    } else {
        m_hWnd->setWindowTitle(value);
    }
}

void CWnd::SetToolTipText(const CString& text)
{
    if (m_hWnd != nullptr) {
        m_hWnd->setToolTip(toQString(text));
    }
}

CString CWnd::GetWindowText() const
{
    if (m_hWnd == nullptr) {
        return CString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
        return fromQString(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(m_hWnd)) {
        return fromQString(label->text());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        return fromQString(edit->text());
    }
    return fromQString(m_hWnd->windowTitle());
}

CWnd* CWnd::GetParent() const
{
    // The search starts above the widget itself and skips ancestors that have no CWnd.
    for (QWidget* widget = m_hWnd != nullptr ? m_hWnd->parentWidget() : nullptr; widget != nullptr;
         widget = widget->parentWidget()) {
        if (CWnd* parent = FromHandlePermanent(widget)) {
            return parent;
        }
    }
    return nullptr;
}

HWND CWnd::GetDlgItemHandle(int id) const
{
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    for (QWidget* child : m_hWnd->findChildren<QWidget*>()) {
        const QVariant value = child->property(kControlId);
        // Without the validity test, id 0 would match widgets that carry no id, since an invalid
        // value converts to 0. The first match wins when ids repeat.
        if (value.isValid() && value.toInt() == id) {
            return child;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    HWND child = GetDlgItemHandle(id);
    if (child == nullptr) {
        return nullptr;
    }
    if (CWnd* bound = FromHandlePermanent(child)) {
        return bound;
    }
    auto stand = std::make_unique<CWnd>();
    stand->Attach(child);
    m_temporaries.push_back(std::move(stand));
    // The vector may move its elements as it grows, but each CWnd stays at its own heap address.
    return m_temporaries.back().get();
}

bool CWnd::SubclassDlgItem(int id, CWnd* parent)
{
    HWND child = parent != nullptr ? parent->GetDlgItemHandle(id) : nullptr;
    if (child == nullptr || m_hWnd != nullptr) {
        return false;
    }
    const WindowHook* hook = WindowHook::of(child);
    if (hook != nullptr && hook->routes()) {
        return false;
    }
    if (hook != nullptr) {
        // The old owner must let go first, because bind() refuses a widget that has one. Detach
        // deletes this hook, so it must not be used afterwards.
        hook->owner()->Detach();
    }
    return SubclassWindow(child);
}

int CWnd::GetDlgCtrlID() const
{
    const QVariant value = m_hWnd != nullptr ? m_hWnd->property(kControlId) : QVariant();
    return value.isValid() ? value.toInt() : 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hook == nullptr) {
        // Handlers still run without a window; only the default processing then comes down to 0.
        return WindowProc(message, wParam, lParam);
    }
    return m_hook->deliver(message, wParam, lParam, nullptr, nullptr);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    if (m_hook == nullptr || id == 0) {
        return 0;
    }
    return m_hook->setTimer(id, elapse);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return m_hook != nullptr && m_hook->killTimer(id) ? TRUE : FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These two are looked up by control id and code, so they go through their own overridable
    // methods before the general lookup.
    if (message == WM_COMMAND) {
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    }
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        return OnNotify(wParam, lParam, &result) ? result : DefWindowProc(message, wParam, lParam);
    }
    if (const MessageMapEntry* entry = FindMessageEntry(message, 0, 0)) {
        return entry->dispatch(*this, wParam, lParam);
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word is the control id and the high word the notification code: 0x00010005 means
    // code 1 from control 5.
    const MessageMapEntry* entry = FindMessageEntry(WM_COMMAND, LOWORD(wParam), HIWORD(wParam));
    if (entry == nullptr) {
        return FALSE;
    }
    entry->dispatch(*this, wParam, 0);
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) {
        return FALSE;
    }
    const MessageMapEntry* entry = FindMessageEntry(WM_NOTIFY, static_cast<UINT>(header->idFrom), header->code);
    if (entry == nullptr) {
        return FALSE;
    }
    // The handler gets the original pointer, so it can read the larger structure that begins with
    // this header.
    const LRESULT value = entry->dispatch(*this, 0, lParam);
    if (result != nullptr) {
        *result = value;
    }
    return TRUE;
}

// The arguments are ignored: the hook runs the default for the message in progress, so passing
// changed values has no effect.
LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return m_hook != nullptr ? m_hook->runDefault() : 0;
}

LRESULT CWnd::Default()
{
    return m_hook != nullptr ? m_hook->runDefault() : 0;
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::endRun(bool modal, int result)
{
    HWND widget = GetSafeHwnd();
    if (widget == nullptr) {
        return;
    }
    if (modal) {
        // The cast is unchecked, so a modal run requires the bound widget to be a QDialog.
        static_cast<QDialog*>(widget)->done(result);
        return;
    }
    widget->hide();
    // The zero timer fires once control is back in the event loop. With the widget as context, Qt
    // drops the call if the widget is deleted earlier. The result is not used on this path.
    QTimer::singleShot(0, widget, [this] { DestroyWindow(); });
}

}  // namespace kelvane
