// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace kelvane {

// Shows text in a modal message box with one OK button and the icon of
// type's MB_ICON style (the warning sign when it names none) while a
// QApplication exists; otherwise writes it to standard error. Returns IDOK.
KELVANE_API int ShowQtMessageBox(const CString& text, UINT type);

// The caption of the boxes shown from now on (empty: the application's
// name), so a host can say which document a message is about. Returns the
// previous caption. GUI thread only.
KELVANE_API CString SetQtMessageBoxCaption(const CString& caption);

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ShowQtMessageBox;
using kelvane::SetQtMessageBoxCaption;
#endif
