// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

// One subcommand of the tool.
class Command {
public:
    virtual ~Command() = default;
    // The word that selects it, and its line in the tool's help.
    virtual const char* Name() const = 0;
    virtual const char* Summary() const = 0;
    // Runs it on arguments[first ..]; returns the exit status.
    virtual int Run(int count, char** arguments, int first) = 0;

protected:
    // Writes "kelvane NAME: message" and a hint to --help to standard error;
    // returns the usage status.
    int usageError(const std::string& message) const;
    // Writes "kelvane NAME: message" to standard error.
    void error(const std::string& message) const;
};
