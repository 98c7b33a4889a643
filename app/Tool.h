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
    // Returns the exit status.
    int Run(int count, char** arguments);

private:
    void printHelp(std::FILE* stream) const;

    std::vector<std::unique_ptr<Command>> m_commands;
};
