// SPDX-License-Identifier: BSD-3-Clause
#include "app/Command.h"

#include <cstdio>

#include "app/ExitStatus.h"

// Prints a command's errors to standard error under its Name(), with a help hint and exit status
// for usage errors.
int Command::usageError(const std::string& message) const
{
    error(message);
    std::fprintf(stderr, "Try 'kelvane %s --help'.\n", Name());
    return exit_status::kUsage;
}

void Command::error(const std::string& message) const
{
    std::fprintf(stderr, "kelvane %s: %s\n", Name(), message.c_str());
}
