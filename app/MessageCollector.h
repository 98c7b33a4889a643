// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

// Collects the library's messages on the constructing thread while it
// lives, so a worker can attach them to the record it is reading. The
// thread's previous handler comes back when it is destroyed.
class MessageCollector {
public:
    // The texts shown so far, in order, trailing line breaks removed.
    std::vector<std::string> Texts() const;
    // Adds a message of the tool's own to the same list.
    void Add(const std::string& text);

private:
    RecordingMessageBox m_recorder;
};
