// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "platform/CString.h"
#include "qt/WindowTypes.h"

namespace kelvane {

// The kinds of control a dialog template can hold.
enum class ControlClass { Button, Static, Edit, ListView, TabControl, UpDown };

// One control of a template: position and size in dialog units.
struct DialogItemTemplate {
    DialogItemTemplate() = default;
    // A visible child control; style adds to WS_CHILD | WS_VISIBLE.
    DialogItemTemplate(int controlId, ControlClass controlKind, const CString& controlText, int left, int top,
                       int width, int height, DWORD controlStyle)
        : id(controlId), kind(controlKind), text(controlText), x(left), y(top), cx(width), cy(height),
          style(WS_CHILD | WS_VISIBLE | controlStyle)
    {
    }

    // Control id, kind, text, and left, top, width and height in dialog units.
    int id = -1;
    ControlClass kind = ControlClass::Static;
    CString text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // WS_ and the kind's own style bits (BS_, SS_, ES_, LVS_, UDS_).
    DWORD style = WS_CHILD | WS_VISIBLE;
};

// A dialog or property-page template: caption, client size in dialog
// units, the font whose character size sets the dialog units, and the
// controls in template order (the first stands on top).
struct DialogTemplate {
    // Caption; client width and height in dialog units; font face and size
    // in points; WS_ and DS_ style; the controls.
    CString caption;
    int cx = 0;
    int cy = 0;
    CString fontFace = "MS Sans Serif";
    int pointSize = 8;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    std::vector<DialogItemTemplate> items;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ControlClass;
using kelvane::DialogItemTemplate;
using kelvane::DialogTemplate;
#endif
