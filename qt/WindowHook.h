// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <map>
#include <memory>

#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "platform/Api.h"
#include "qt/WindowTypes.h"

namespace kelvane {

class CWnd;

// The Qt side of a bound CWnd: a child object of the widget (so it dies
// with it) that turns the widget's events into messages for the CWnd,
// keeps the message being handled for Default(), the timers by the
// caller's ids and the painter of a paint pass.
class KELVANE_API WindowHook : public QObject {
public:
    // The hook binding owner to widget; routes: widget's events reach owner.
    WindowHook(CWnd* owner, QWidget* widget, bool routes);
    ~WindowHook() override;

    // The hook of widget, or null.
    static WindowHook* of(const QWidget* widget);
    // The logical resolution of window's client area on one axis; 96 when
    // window has no widget.
    static int logicalDpi(const CWnd* window, bool horizontal);

    // The bound CWnd (null once released) and widget.
    CWnd* owner() const { return m_owner; }
    QWidget* widget() const { return m_widget; }
    // Cuts the link to the owner (the CWnd is going away or detaching).
    void release();

    // The widget that shows the client area, and where the client area
    // starts in it (inside a frame; a list's viewport).
    QWidget* clientWidget() const;
    QPoint clientOrigin() const;
    QRect clientRect() const;

    // Sends message to the owner with event (on target) as the one Default()
    // processes, null for a message that no event carries.
    LRESULT deliver(UINT message, WPARAM wParam, LPARAM lParam, QObject* target, QEvent* event);
    // Runs the widget's own processing of the message being handled, once.
    LRESULT runDefault();

    // Starts (or restarts) timer id every elapse ms, WM_TIMER to the owner;
    // returns id, 0 when Qt has none to give. killTimer: false for an unknown id.
    UINT_PTR setTimer(UINT_PTR id, UINT elapse);
    bool killTimer(UINT_PTR id);

    // The painter of the paint pass under way, started on first need and
    // set to the client area; null outside a paint pass.
    QPainter* paintPainter();

    // Marks that WM_DESTROY was sent, so the destructor does not send it again.
    void markDestroyed() { m_destroyed = true; }
    // True once WM_DESTROY was sent.
    bool destroyed() const { return m_destroyed; }
    // True when the widget's events reach the owner.
    bool routes() const { return m_routes; }

protected:
    // Turn the widget's events and the timers into the owner's messages.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The client area in the client widget's coordinates.
    QRect clientArea() const;
    bool routeMouse(QObject* watched, QEvent* event);
    bool routePaint(QObject* watched, QEvent* event);
    CWnd* m_owner;
    QWidget* m_widget;
    bool m_routes;
    bool m_passing = false;
    bool m_destroyed = false;
    // The event of the message being handled and whether Default() ran it.
    QObject* m_currentTarget = nullptr;
    QEvent* m_currentEvent = nullptr;
    bool m_defaultDone = false;
    // Paint pass.
    bool m_inPaint = false;
    std::unique_ptr<QPainter> m_painter;
    std::map<UINT_PTR, int> m_timers;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::WindowHook;
#endif
