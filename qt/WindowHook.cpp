// SPDX-License-Identifier: BSD-3-Clause
#include "qt/WindowHook.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>

#include "qt/CWnd.h"

namespace kelvane {

namespace {

// Translates Qt mouse, paint and timer events into window messages for a bound CWnd. An event
// caught by the filter goes through a routing method to deliver(), which records it as the current
// event and calls the owner's WindowProc; runDefault() can then send that event on to the widget.
// While m_passing is set the filter lets events through, which keeps such a resend from being
// routed again. Handlers may destroy the hook, so code that touches members after a delivery first
// checks a QPointer.
UINT mouseFlags(const QMouseEvent& event)
{
    UINT flags = 0;
    if (event.buttons() & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (event.modifiers() & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

}  // namespace

WindowHook::WindowHook(CWnd* owner, QWidget* widget, bool routes)
    : QObject(widget), m_owner(owner), m_widget(widget), m_routes(routes)
{
    // The name is how of() finds the hook, so it is set even when no events are routed.
    setObjectName(QStringLiteral("kelvane-window-hook"));
    if (!routes) {
        return;
    }
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        // A scroll area's content is painted and clicked on its viewport, a separate widget that
        // needs the filter too.
        area->viewport()->installEventFilter(this);
    }
}

WindowHook::~WindowHook()
{
    m_painter.reset();
    if (m_owner == nullptr) {
        return;
    }
    // The widget goes without DestroyWindow (its parent was deleted): the
    // owner still hears WM_DESTROY, then stands unbound.
    if (m_routes && !m_destroyed) {
        // Set before the call, so destroyed() already answers true inside the WM_DESTROY handler.
        m_destroyed = true;
        m_owner->WindowProc(WM_DESTROY, 0, 0);
    }
    // The owner outlives the hook here, so both of its links are cleared rather than left
    // dangling.
    m_owner->m_hook = nullptr;
    m_owner->m_hWnd = nullptr;
}

WindowHook* WindowHook::of(const QWidget* widget)
{
    if (widget == nullptr) {
        return nullptr;
    }
    for (QObject* child : widget->children()) {
        // The cast below relies on this name alone, so no other child of the widget may carry it.
        if (child->objectName() == QLatin1String("kelvane-window-hook")) {
            return static_cast<WindowHook*>(child);
        }
    }
    return nullptr;
}

int WindowHook::logicalDpi(const CWnd* window, bool horizontal)
{
    const WindowHook* hook = window != nullptr ? of(window->GetSafeHwnd()) : nullptr;
    if (hook == nullptr) {
        return 96;
    }
    return horizontal ? hook->clientWidget()->logicalDpiX() : hook->clientWidget()->logicalDpiY();
}

void WindowHook::release()
{
    // With no owner, the filter passes everything on, deliver() returns 0 and the destructor sends
    // no WM_DESTROY.
    m_owner = nullptr;
    // A released hook no longer stands for the widget's window.
    setObjectName(QString());
}

QWidget* WindowHook::clientWidget() const
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_widget)) {
        return area->viewport();
    }
    return m_widget;
}

QRect WindowHook::clientArea() const
{
    // A scroll area is a QFrame too, so it is ruled out first: its viewport already lies inside
    // the frame. A 100 x 50 frame with a 2-pixel border gives (2, 2) with size 96 x 46, hence that
    // origin and a clientRect() starting at (0, 0).
    if (qobject_cast<QAbstractScrollArea*>(m_widget) == nullptr) {
        if (auto* frame = qobject_cast<QFrame*>(m_widget)) {
            return frame->contentsRect();
        }
    }
    return clientWidget()->rect();
}

QPoint WindowHook::clientOrigin() const
{
    return clientArea().topLeft();
}

QRect WindowHook::clientRect() const
{
    return QRect(QPoint(0, 0), clientArea().size());
}

LRESULT WindowHook::runDefault()
{
    if (m_currentEvent == nullptr || m_currentTarget == nullptr || m_defaultDone) {
        return 0;
    }
    // Set before sending, so a second call during the same message does nothing. Messages
    // delivered without an event, such as WM_TIMER, have already returned 0 above.
    m_defaultDone = true;
    const bool passing = m_passing;
    m_passing = true;
    QCoreApplication::sendEvent(m_currentTarget, m_currentEvent);
    m_passing = passing;
    return 0;
}

UINT_PTR WindowHook::setTimer(UINT_PTR id, UINT elapse)
{
    // Stops any timer already running under this id, which would otherwise go on firing with no
    // entry in m_timers.
    killTimer(id);
    // startTimer() is given an int, so an elapse above 0x7FFFFFFF is capped instead of turning
    // negative.
    const int timer = startTimer(static_cast<int>(std::min<UINT>(elapse, 0x7FFFFFFF)));
    if (timer == 0) {
        return 0;
    }
    m_timers[id] = timer;
    return id;
}

bool WindowHook::killTimer(UINT_PTR id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end()) {
        return false;
    }
    QObject::killTimer(found->second);
    m_timers.erase(found);
    return true;
}

void WindowHook::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, timer] : m_timers) {
        if (timer == event->timerId()) {
            deliver(WM_TIMER, id, 0, nullptr, nullptr);
            // Leave at once: the handler may have started or killed timers and so changed the map
            // under this loop.
            return;
        }
    }
}

QPainter* WindowHook::paintPainter()
{
    if (!m_inPaint) {
        return nullptr;
    }
    if (m_painter == nullptr) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(clientWidget())) {
            m_painter.reset();
            return nullptr;
        }
        m_painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The shift comes before the clip because the clip rectangle is in shifted coordinates,
        // where the client area starts at (0, 0).
        m_painter->translate(clientOrigin());
        m_painter->setClipRect(clientRect());
    }
    return m_painter.get();
}

bool WindowHook::eventFilter(QObject* watched, QEvent* event)
{
    if (m_passing || m_owner == nullptr) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return routeMouse(watched, event);
    case QEvent::Paint:
        // Paint events of a scroll area's own frame are left to Qt; only its viewport is the
        // client area.
        return watched == clientWidget() && routePaint(watched, event);
    default:
        return false;
    }
}

bool WindowHook::routeMouse(QObject* watched, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    UINT message = WM_MOUSEMOVE;
    if (event->type() != QEvent::MouseMove) {
        // Other buttons stay with the widget, while moves are routed whichever button is held.
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        message = event->type() == QEvent::MouseButtonRelease ? WM_LBUTTONUP : WM_LBUTTONDOWN;
    }
    QPoint point = mouse->position().toPoint();
    if (watched != clientWidget() && watched->isWidgetType()) {
        point = clientWidget()->mapFrom(static_cast<QWidget*>(watched), point);
    }
    // With a 2-pixel frame, a press at (12, 7) is sent as (10, 5). A point left of or above the
    // client area goes negative; pointFromLParam() restores the sign from the low 16 bits.
    point -= clientOrigin();
    const LPARAM where = MAKELPARAM(point.x(), point.y());
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click is a second press; its default processing too.
        QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                          mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        deliver(message, mouseFlags(*mouse), where, watched, &press);
        event->setAccepted(press.isAccepted());
        return true;
    }
    deliver(message, mouseFlags(*mouse), where, watched, event);
    // Returning true keeps the event from the widget, so its own processing happens only if the
    // handler asks for it through runDefault().
    return true;
}

bool WindowHook::routePaint(QObject* watched, QEvent* event)
{
    // Without a WM_PAINT handler the widget paints itself as usual.
    if (m_owner->FindMessageEntry(WM_PAINT, 0, 0) == nullptr) {
        return false;
    }
    // The widget's own painting first (its background and frame), then the
    // handler on top. Qt lays the background in the same pass on a back
    // buffer, so there is no erase step and no WM_ERASEBKGND.
    m_passing = true;
    QCoreApplication::sendEvent(watched, event);
    m_passing = false;
    m_inPaint = true;
    QPointer<WindowHook> alive(this);
    deliver(WM_PAINT, 0, 0, nullptr, nullptr);
    if (!alive.isNull()) {
        // Qt allows painting on a widget only during its paint event, so the painter ends here,
        // before the event is over.
        m_painter.reset();
        m_inPaint = false;
    }
    return true;
}

LRESULT WindowHook::deliver(UINT message, WPARAM wParam, LPARAM lParam, QObject* target, QEvent* event)
{
    if (m_owner == nullptr) {
        return 0;
    }
    // Deliveries can nest, for instance when a handler causes another event. Saving these three
    // lets the outer message get its own event back for runDefault().
    QObject* const savedTarget = m_currentTarget;
    QEvent* const savedEvent = m_currentEvent;
    const bool savedDone = m_defaultDone;
    m_currentTarget = target;
    m_currentEvent = event;
    m_defaultDone = false;
    // A handler may destroy the window, and this hook with it.
    QPointer<WindowHook> alive(this);
    const LRESULT result = m_owner->WindowProc(message, wParam, lParam);
    if (!alive.isNull()) {
        m_currentTarget = savedTarget;
        m_currentEvent = savedEvent;
        m_defaultDone = savedDone;
    }
    return result;
}

}  // namespace kelvane
