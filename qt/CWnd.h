// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>
#include <vector>

#include "platform/Api.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "qt/CCmdTarget.h"

namespace kelvane {

class WindowHook;

// A window: a Qt widget seen through the message interface. A CWnd is
// bound to a widget by the dialog code (DDX_Control, SubclassWindow) or by
// Attach; events on the widget become messages that reach the handlers of
// the object's message map. A message with no entry gets the widget's own
// processing; a handler asks for it with Default(), which runs it at once.
//
// Points and rectangles are in client pixels: the client area is the
// widget inside its frame (a list's is the area under its header).
// Destroying the widget sends WM_DESTROY first; a CWnd outlives its widget
// safely (every call then does nothing and returns 0, false or empty).
class KELVANE_API CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // No entries of its own: what no derived map handles gets the widget's
    // processing.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // --- Binding ------------------------------------------------------------

    // The widget, or null when none is bound.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The CWnd bound to widget, or null.
    static CWnd* FromHandlePermanent(HWND widget);
    // Binds a widget the caller owns (a Qt host's own window handed as a
    // parent); its events are not routed. False when one is bound already
    // or widget is null.
    bool Attach(HWND widget);
    // Unbinds without destroying the widget and returns it.
    HWND Detach();
    // Binds a widget and routes its events to this object's handlers; false
    // when one is bound already, widget is null or bound to another CWnd.
    bool SubclassWindow(HWND widget);
    // Binds parent's control id, taking it over from the stand-in that
    // GetDlgItem may have handed out; false when there is no such control or
    // another object routes it already.
    bool SubclassDlgItem(int id, CWnd* parent);
    // Sends WM_DESTROY and deletes the widget and its children (their CWnds
    // get WM_DESTROY first). False when none is bound.
    virtual bool DestroyWindow();

    // --- Geometry -----------------------------------------------------------

    // The client area in client pixels: (0, 0) to its width and height.
    void GetClientRect(CRect* rect) const;
    // Converts points from this window's client pixels to those of to (the
    // screen when to is null).
    void MapWindowPoints(const CWnd* to, CPoint* points, UINT count) const;
    void MapWindowPoints(const CWnd* to, CRect* rect) const;

    // --- Painting -----------------------------------------------------------

    // Asks for a repaint of rect (all of the client area when null). Qt
    // paints in one pass on a back buffer over the widget's own background,
    // so nothing is erased first: erase changes nothing, and painting sends
    // WM_PAINT only (WM_ERASEBKGND arrives only through SendMessage).
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    // Paints what is invalid now instead of in the next event-loop pass.
    void UpdateWindow();

    // --- State --------------------------------------------------------------

    // Returns nonzero when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    bool IsWindowEnabled() const;
    bool ShowWindow(int command);
    bool IsWindowVisible() const;
    void SetWindowText(const CString& text);
    // The tip shown while the pointer rests on the window; empty for none.
    void SetToolTipText(const CString& text);
    // The window's text (a caption or a control's label or contents).
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }

    // --- Relations ----------------------------------------------------------

    // The CWnd of the nearest bound ancestor widget, or null.
    CWnd* GetParent() const;
    // The control with id among this window's descendants (its CWnd once
    // bound, else a CWnd standing for it until this window is destroyed); null
    // when there is none.
    CWnd* GetDlgItem(int id) const;
    // The widget of that control, or null.
    HWND GetDlgItemHandle(int id) const;
    // This window's control id in its dialog; 0 when it has none.
    int GetDlgCtrlID() const;

    // --- Messages and timers ------------------------------------------------

    // Delivers a message to this window at once and returns its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Starts (or restarts) timer id: WM_TIMER with wParam id every elapse
    // milliseconds until KillTimer or the window's destruction. Returns id,
    // 0 when no window is bound or id is 0. No callback is supported.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* callback = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // The message processing entry: the message map, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // WM_COMMAND and WM_NOTIFY routed by control id; true when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // What a window does with a message it has no handler for: the widget's
    // own processing of the message being handled, or 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled, run now.
    LRESULT Default();
    // Ends a run of this window with result: a modal loop returns it; a
    // window shown without one hides and is destroyed once the event that
    // ended it is handled (a window cannot go inside its own event).
    void endRun(bool modal, int result);

    // Handlers with default processing, for derived maps to name.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();

    // The bound widget, or null (GetSafeHwnd).
    HWND m_hWnd = nullptr;

private:
    friend class WindowHook;
    // Attach and SubclassWindow: binds widget, routing its events or not.
    bool bind(HWND widget, bool routes);
    // The hook that routes the bound widget's events, or null.
    WindowHook* m_hook = nullptr;
    // Stand-ins for unbound controls that GetDlgItem handed out.
    mutable std::vector<std::unique_ptr<CWnd>> m_temporaries;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CWnd;
#endif
