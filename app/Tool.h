// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "app/Command.h"

// The kelvane tool: picks the subcommand named by the first argument, or
// answers --help and --version itself.
class Tool {
public:
    Tool();
    // Returns the exit status: 2 whenever standard output could not be
    // written, whatever the command reported.
    int Run(int count, char** arguments);

private:
    int dispatch(int count, char** arguments);
    // The help of the command called name.
    int helpOf(char* program, char* name);
    Command* find(const char* name) const;
    int unknownCommand(const char* name) const;
    void printHelp(std::FILE* stream) const;

    std::vector<std::unique_ptr<Command>> m_commands;
};
