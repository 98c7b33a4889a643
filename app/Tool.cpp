// SPDX-License-Identifier: BSD-3-Clause
#include "app/Tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/AutoGroupsCommand.h"
#include "app/ExitStatus.h"
#include "app/InfoCommand.h"
#include "app/ModuleCommand.h"
#include "app/StorageCommand.h"
#include "app/draw/DrawCommand.h"

// Keeps one table of commands and serves each invocation from it. Run passes the arguments to
// dispatch, which answers help and version requests itself or looks up the command whose name
// equals the first word and runs it. The table's order is the order in which the help lists the
// commands, and the table owns them for the tool's whole life. An unknown or missing command ends
// with a text on standard error and the usage status. Once dispatch is done, Run checks that
// standard output took everything printed.
Tool::Tool()
{
    m_commands.push_back(std::make_unique<InfoCommand>());
    m_commands.push_back(std::make_unique<ModuleCommand>(DrawCommand::kName, DrawCommand::kSummary,
                                                         "kelvane-draw.so", "kelvane_draw_run"));
    m_commands.push_back(std::make_unique<GroupsDispatch>(std::make_unique<ModuleCommand>(
        "groups", "", "kelvane-dialogs.so", "kelvane_groups_run")));
    m_commands.push_back(std::make_unique<ModuleCommand>("renumber", "renumber atoms in a dialog window",
                                                         "kelvane-dialogs.so", "kelvane_renumber_run"));
    m_commands.push_back(std::make_unique<StorageCommand>(StorageCommand::Direction::Compress));
    m_commands.push_back(std::make_unique<StorageCommand>(StorageCommand::Direction::Decompress));
}

int Tool::Run(int count, char** arguments)
{
    const int status = dispatch(count, arguments);
    // Output that never arrived is a failure, whatever the command made of it.
    const bool flushed = std::fflush(stdout) == 0;
    // The flush reports only what was still buffered; ferror also catches a write that failed
    // earlier, while the command was running.
    if (!flushed || std::ferror(stdout)) {
        // errno belongs to the failure only when this flush failed. For an error flag left by an
        // earlier write the reason is no longer known, so the message ends without one.
        std::fprintf(stderr, "kelvane: cannot write the standard output%s%s\n", flushed ? "" : ": ",
                     flushed ? "" : std::strerror(errno));
        return exit_status::kUsage;
    }
    return status;
}

int Tool::dispatch(int count, char** arguments)
{
    // Help that nobody asked for goes to standard error with the usage status; help that was asked
    // for goes to standard output with success.
    if (count < 2) {
        printHelp(stderr);
        return exit_status::kUsage;
    }
    const char* word = arguments[1];
    // This test must come before the plain help test below, which also matches "help" and would
    // ignore the command's name.
    if (std::strcmp(word, "help") == 0 && count > 2) {
        return helpOf(arguments[0], arguments[2]);
    }
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0 || std::strcmp(word, "help") == 0) {
        printHelp(stdout);
        return exit_status::kSuccess;
    }
    if (std::strcmp(word, "--version") == 0) {
        std::printf("kelvane %s\n", KELVANE_VERSION);
        return exit_status::kSuccess;
    }
    Command* command = find(word);
    if (!command) {
        return unknownCommand(word);
    }
    // Index 2 skips the program and the command word: in "kelvane draw a.mol -o b.png" the command
    // starts parsing at a.mol.
    return command->Run(count, arguments, 2);
}

int Tool::helpOf(char* program, char* name)
{
    Command* command = find(name);
    if (!command) {
        return unknownCommand(name);
    }
    // "help draw" is run as "draw --help", so each command has its help in one place. The word is
    // a local array because Run takes writable strings, and the closing null is not counted in the
    // 3.
    char help[] = "--help";
    char* words[] = {program, name, help, nullptr};
    return command->Run(3, words, 2);
}

// The match is exact, case included. The pointer returned stays owned by the table, and null means
// no such command.
Command* Tool::find(const char* name) const
{
    for (const std::unique_ptr<Command>& command : m_commands) {
        if (std::strcmp(name, command->Name()) == 0) {
            return command.get();
        }
    }
    return nullptr;
}

int Tool::unknownCommand(const char* name) const
{
    std::fprintf(stderr, "kelvane: unknown command '%s'\nTry 'kelvane --help'.\n", name);
    return exit_status::kUsage;
}

void Tool::printHelp(std::FILE* stream) const
{
    std::fprintf(stream, "Usage: kelvane COMMAND [OPTIONS] ARGUMENTS\n\nCommands:\n");
    for (const std::unique_ptr<Command>& command : m_commands) {
        std::fprintf(stream, "  %-12s%s\n", command->Name(), command->Summary());
    }
    std::fputs(
        "\n"
        "Options:\n"
        "  -h, --help    show this help; 'kelvane help COMMAND' or\n"
        "                'kelvane COMMAND --help' for a command\n"
        "      --version show the version\n"
        "\n"
        "Exit status: 0 success, 1 some record failed, 2 usage error or a file\n"
        "that cannot be read or written.\n",
        stream);
}
