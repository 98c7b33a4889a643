#pragma once

#include "platform/Api.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace kelvane {

// Shows text in a modal message box with one OK button while a
// QApplication exists; otherwise writes it to standard error. Returns IDOK.
KELVANE_API int ShowQtMessageBox(const CString& text, UINT type);

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ShowQtMessageBox;
#endif
