// SPDX-License-Identifier: BSD-3-Clause
#include "platform/MessageBox.h"

#include <cstdio>
#include <utility>

namespace kelvane {

// Routes a message to the calling thread's handler if one is set, else to the process-wide one,
// else to standard error. The recorder occupies the thread slot for its lifetime. Its destructor
// puts the earlier handler back.
int WriteMessageToStandardError(const CString& text, UINT)
{
    std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), stderr);
    if (text.IsEmpty() || text[text.GetLength() - 1] != '\n') {
        std::fputc('\n', stderr);
    }
    return IDOK;
}

namespace {

MessageBoxHandler& processHandler()
{
    // A function-local static is constructed on first use, so a handler can be installed even
    // during static initialisation.
    static MessageBoxHandler handler;
    return handler;
}

thread_local MessageBoxHandler t_threadHandler;

}  // namespace

int AfxMessageBox(const CString& text, UINT type, UINT)
{
    if (t_threadHandler) {
        return t_threadHandler(text, type);
    }
    const MessageBoxHandler& handler = processHandler();
    return handler ? handler(text, type) : WriteMessageToStandardError(text, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(processHandler(), std::move(handler));
}

MessageBoxHandler SetThreadMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(t_threadHandler, std::move(handler));
}

RecordingMessageBox::RecordingMessageBox()
{
    m_previous = SetThreadMessageBoxHandler([this](const CString& text, UINT) {
        m_texts.push_back(text);
        return IDOK;
    });
}

RecordingMessageBox::~RecordingMessageBox()
{
    // Nested recorders must be destroyed in reverse order, on the thread that made them, or the
    // wrong handler is restored.
    SetThreadMessageBoxHandler(std::move(m_previous));
}

int RecordingMessageBox::count(const CString& text) const
{
    int n = 0;
    for (const CString& shown : m_texts) {
        n += shown == text ? 1 : 0;
    }
    return n;
}

}  // namespace kelvane
