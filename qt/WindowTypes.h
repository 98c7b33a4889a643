// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>

#include "platform/CPoint.h"
#include "platform/WinTypes.h"

class QWidget;

namespace kelvane {

// The plain values of the windowing stand-in: message parameters, the
// messages and notifications the library handles, control styles and the
// check states. No Qt type appears here; a window handle is a QWidget
// pointer, declared only.

using HWND = QWidget*;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr int IDCANCEL = 2;

constexpr WPARAM MAKEWPARAM(UINT low, UINT high) { return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16)); }
constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr UINT LOWORD(std::uintptr_t value) { return static_cast<UINT>(value & 0xFFFF); }
constexpr UINT HIWORD(std::uintptr_t value) { return static_cast<UINT>((value >> 16) & 0xFFFF); }
// A point packed into a mouse message's LPARAM (16-bit signed coordinates).
inline CPoint pointFromLParam(LPARAM value)
{
    return CPoint(static_cast<std::int16_t>(value & 0xFFFF), static_cast<std::int16_t>((value >> 16) & 0xFFFF));
}

// --- Window messages --------------------------------------------------------

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;

// Mouse-message flags (wParam).
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

// --- Buttons ----------------------------------------------------------------

constexpr UINT BN_CLICKED = 0;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_SETIMAGE = 0x00F7;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;
constexpr WPARAM IMAGE_BITMAP = 0;

// --- Notifications (WM_NOTIFY) ----------------------------------------------

// The header every notification starts with.
struct NMHDR {
    // The control's widget, its id and the notification code.
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// An up-down control's step: iDelta is -1 for the up arrow and +1 for the
// down arrow in the default (reversed) range.
struct NMUPDOWN {
    // The header, the position before the step, and the step.
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

// --- Window and control styles ----------------------------------------------

constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_GROUP = 0x00020000u;
constexpr DWORD WS_TABSTOP = 0x00010000u;
constexpr DWORD DS_SETFONT = 0x40u;
constexpr DWORD DS_MODALFRAME = 0x80u;

constexpr DWORD BS_PUSHBUTTON = 0x0u;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1u;
constexpr DWORD BS_AUTOCHECKBOX = 0x3u;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9u;
constexpr DWORD BS_TYPEMASK = 0xFu;
constexpr DWORD BS_BITMAP = 0x80u;
constexpr DWORD BS_PUSHLIKE = 0x1000u;

constexpr DWORD SS_LEFT = 0x0u;
// Without it a static control is transparent to the mouse.
constexpr DWORD SS_NOTIFY = 0x100u;
// A sunken frame around the control.
constexpr DWORD SS_SUNKEN = 0x1000u;

constexpr DWORD ES_AUTOHSCROLL = 0x80u;
constexpr DWORD ES_READONLY = 0x800u;

constexpr DWORD LVS_REPORT = 0x1u;
constexpr DWORD LVS_SINGLESEL = 0x4u;
constexpr DWORD LVS_SHOWSELALWAYS = 0x8u;
constexpr DWORD LVS_ALIGNLEFT = 0x800u;

constexpr DWORD UDS_ARROWKEYS = 0x20u;

// --- Showing ----------------------------------------------------------------

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::HWND;
using kelvane::BOOL;
using kelvane::WPARAM;
using kelvane::LPARAM;
using kelvane::LRESULT;
using kelvane::UINT_PTR;
using kelvane::DWORD_PTR;
using kelvane::INT_PTR;
using kelvane::FALSE;
using kelvane::TRUE;
using kelvane::IDCANCEL;
using kelvane::MAKEWPARAM;
using kelvane::MAKELPARAM;
using kelvane::LOWORD;
using kelvane::HIWORD;
using kelvane::pointFromLParam;
using kelvane::WM_DESTROY;
using kelvane::WM_PAINT;
using kelvane::WM_ERASEBKGND;
using kelvane::WM_NOTIFY;
using kelvane::WM_COMMAND;
using kelvane::WM_TIMER;
using kelvane::WM_MOUSEMOVE;
using kelvane::WM_LBUTTONDOWN;
using kelvane::WM_LBUTTONUP;
using kelvane::MK_LBUTTON;
using kelvane::MK_SHIFT;
using kelvane::MK_CONTROL;
using kelvane::BN_CLICKED;
using kelvane::BM_GETCHECK;
using kelvane::BM_SETCHECK;
using kelvane::BM_SETIMAGE;
using kelvane::BST_UNCHECKED;
using kelvane::BST_CHECKED;
using kelvane::BST_INDETERMINATE;
using kelvane::IMAGE_BITMAP;
using kelvane::NMHDR;
using kelvane::NMUPDOWN;
using kelvane::UDN_DELTAPOS;
using kelvane::WS_POPUP;
using kelvane::WS_CHILD;
using kelvane::WS_VISIBLE;
using kelvane::WS_DISABLED;
using kelvane::WS_CAPTION;
using kelvane::WS_BORDER;
using kelvane::WS_SYSMENU;
using kelvane::WS_GROUP;
using kelvane::WS_TABSTOP;
using kelvane::DS_SETFONT;
using kelvane::DS_MODALFRAME;
using kelvane::BS_PUSHBUTTON;
using kelvane::BS_DEFPUSHBUTTON;
using kelvane::BS_AUTOCHECKBOX;
using kelvane::BS_AUTORADIOBUTTON;
using kelvane::BS_TYPEMASK;
using kelvane::BS_BITMAP;
using kelvane::BS_PUSHLIKE;
using kelvane::SS_LEFT;
using kelvane::SS_NOTIFY;
using kelvane::SS_SUNKEN;
using kelvane::ES_AUTOHSCROLL;
using kelvane::ES_READONLY;
using kelvane::LVS_REPORT;
using kelvane::LVS_SINGLESEL;
using kelvane::LVS_SHOWSELALWAYS;
using kelvane::LVS_ALIGNLEFT;
using kelvane::UDS_ARROWKEYS;
using kelvane::SW_HIDE;
using kelvane::SW_SHOW;
#endif
