// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <functional>
#include <vector>

#include "platform/Api.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace kelvane {

// Every message the user must see goes through one replaceable handler.
// A handler shows (or records) the text and returns the button pressed.
using MessageBoxHandler = std::function<int(const CString& text, UINT type)>;

// Shows text through the calling thread's handler, or the process-wide one
// when the thread has none. Returns the handler's result (IDOK by default).
KELVANE_API int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);

// Replaces the process-wide handler; an empty handler restores the default,
// which writes the text to standard error. Returns the previous handler.
// Set it before other threads use the library: it is not guarded by a lock.
KELVANE_API MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Replaces the calling thread's handler, which takes precedence over the
// process-wide one; an empty handler falls back to it. Returns the previous.
KELVANE_API MessageBoxHandler SetThreadMessageBoxHandler(MessageBoxHandler handler);

// The default handler: writes text and a line break to standard error.
KELVANE_API int WriteMessageToStandardError(const CString& text, UINT type);

// Records every message shown on the constructing thread while it lives,
// so tests can assert exact texts and how often they appeared.
class KELVANE_API RecordingMessageBox {
public:
    RecordingMessageBox();
    ~RecordingMessageBox();
    RecordingMessageBox(const RecordingMessageBox&) = delete;
    RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

    // Every text shown, in order.
    const std::vector<CString>& texts() const { return m_texts; }
    // How often text was shown.
    int count(const CString& text) const;
    // Forgets the texts recorded so far.
    void clear() { m_texts.clear(); }

private:
    std::vector<CString> m_texts;
    MessageBoxHandler m_previous;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MessageBoxHandler;
using kelvane::AfxMessageBox;
using kelvane::SetMessageBoxHandler;
using kelvane::SetThreadMessageBoxHandler;
using kelvane::WriteMessageToStandardError;
using kelvane::RecordingMessageBox;
#endif
