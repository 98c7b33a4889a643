// SPDX-License-Identifier: BSD-3-Clause
#include "app/MessageCollector.h"

#include <utility>

std::vector<std::string> MessageCollector::Texts() const
{
    std::vector<std::string> texts;
    texts.reserve(m_recorder.texts().size());
    for (const CString& text : m_recorder.texts()) {
        std::string line = text.str();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        texts.push_back(std::move(line));
    }
    return texts;
}

// Through the thread's handler, which is the recorder, so the tool's own
// messages keep their place among the library's.
void MessageCollector::Add(const std::string& text)
{
    AfxMessageBox(CString(text));
}
