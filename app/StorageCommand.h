// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "app/Command.h"
#include "app/MessageCollector.h"

// kelvane compress and kelvane decompress: one file's text to the
// compressed printable form and back, byte for byte.
class StorageCommand : public Command {
public:
    enum class Direction { Compress, Decompress };

    explicit StorageCommand(Direction direction) : m_direction(direction) {}

    const char* Name() const override;
    const char* Summary() const override;
    int Run(int count, char** arguments, int first) override;

private:
    // Each writes the text in the other form to standard output, or the
    // messages that say why not; returns the exit status.
    int compress(const std::string& label, const std::string& text) const;
    int decompress(const std::string& label, const std::string& text) const;
    // Writes the library's messages, each with what it means where that is
    // not plain; true when there were none.
    bool reportMessages(const std::string& label, const MessageCollector& messages) const;

    Direction m_direction;
};
