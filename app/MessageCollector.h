#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

// Collects the library's messages on the constructing thread while it
// lives, so a worker can attach them to the record it is reading. The
// thread's previous handler comes back when it is destroyed.
class MessageCollector {
public:
    MessageCollector();
    ~MessageCollector();
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

    // The texts shown so far, trailing line breaks removed.
    const std::vector<std::string>& Texts() const { return m_texts; }
    // Adds a message of the tool's own to the same list.
    void Add(const std::string& text) { m_texts.push_back(text); }
    void Clear() { m_texts.clear(); }

private:
    std::vector<std::string> m_texts;
    MessageBoxHandler m_previous;
};
