#include "app/MessageCollector.h"

#include <utility>

MessageCollector::MessageCollector()
{
    m_previous = SetThreadMessageBoxHandler([this](const CString& text, UINT) {
        std::string line = text.str();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        m_texts.push_back(std::move(line));
        return IDOK;
    });
}

MessageCollector::~MessageCollector()
{
    SetThreadMessageBoxHandler(std::move(m_previous));
}
