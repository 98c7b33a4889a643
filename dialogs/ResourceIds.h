// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/WinTypes.h"

namespace kelvane {

// Resource and control ids of the library's dialogs.

// Dialog templates.
constexpr UINT IDD_PAGE_FUNCGROUP = 107;
constexpr UINT IDD_DIALOG_MOLGROUP = 13133;
constexpr UINT IDD_PAGE_NUMBERATOMS = 13134;

// Bitmaps: faces of the two selection-mode buttons.
constexpr UINT IDB_SELECT_RECT = 13132;
// The same number as IDD_DIALOG_MOLGROUP; the two do not clash because Windows looks resources up
// by type and id together.
constexpr UINT IDB_SELECT_FREE = 13133;

// Controls.
constexpr int IDC_MOLGROUP_DELETE = 13003;
// A dialog finds a control by the id in its template, so each value here has to equal the one the
// template holds.
constexpr int IDC_MOLGROUP_GETFUNCGROUPS = 13004;
constexpr int IDC_MOLGROUP_SETFUNCGROUP = 13005;
constexpr int IDC_MOLGROUP_CANVAS = 13509;
constexpr int IDC_MOLGROUP_LISTGROUPS = 13512;
constexpr int IDC_MOLGROUP_LISTMETHODS = 13513;
// Button and bitmap ids do not run in step: 13515 - 13132 is 383 but 13517 - 13133 is 384, so a
// face cannot be computed from its button's id.
constexpr int IDC_MOLGROUP_SELRECT = 13515;
constexpr int IDC_MOLGROUP_SELFREE = 13517;
constexpr int IDC_MOLGROUP_CHECKALL = 13519;
constexpr int IDC_MOLGROUP_FRAME = 13521;
constexpr int IDC_MOLGROUP_TEST = 13522;
// The control ids are distinct across the dialogs but have gaps, such as 13522 to 13528 here, so a
// loop over the range would meet numbers that no constant names.
constexpr int IDC_NUMBER_SPIN = 13528;
constexpr int IDC_NUMBER_NEXT = 13529;
constexpr int IDC_NUMBER_RESET = 13530;
// Controls that no code addresses (static texts).
constexpr int IDC_STATIC = -1;

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::IDD_PAGE_FUNCGROUP;
using kelvane::IDD_DIALOG_MOLGROUP;
using kelvane::IDD_PAGE_NUMBERATOMS;
using kelvane::IDB_SELECT_RECT;
using kelvane::IDB_SELECT_FREE;
using kelvane::IDC_MOLGROUP_DELETE;
using kelvane::IDC_MOLGROUP_GETFUNCGROUPS;
using kelvane::IDC_MOLGROUP_SETFUNCGROUP;
using kelvane::IDC_MOLGROUP_CANVAS;
using kelvane::IDC_MOLGROUP_LISTGROUPS;
using kelvane::IDC_MOLGROUP_LISTMETHODS;
using kelvane::IDC_MOLGROUP_SELRECT;
using kelvane::IDC_MOLGROUP_SELFREE;
using kelvane::IDC_MOLGROUP_CHECKALL;
using kelvane::IDC_MOLGROUP_FRAME;
using kelvane::IDC_MOLGROUP_TEST;
using kelvane::IDC_NUMBER_SPIN;
using kelvane::IDC_NUMBER_NEXT;
using kelvane::IDC_NUMBER_RESET;
using kelvane::IDC_STATIC;
#endif
