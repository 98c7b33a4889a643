#pragma once

#include <string>

#include "app/Command.h"
#include "platform/CString.h"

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
    // The text in the other form; failures are reported through the
    // library's messages.
    CString convert(const std::string& text) const;

    Direction m_direction;
};
