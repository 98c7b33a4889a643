// SPDX-License-Identifier: BSD-3-Clause
#include "app/AutoGroupsCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/ArgumentParser.h"
#include "app/ExitStatus.h"

namespace {

// Finds functional groups in files without a window, on top of InfoCommand's batch run, and
// decides whether groups does that or opens the dialog. GroupsDispatch looks for --auto and passes
// the unchanged arguments to one of the two commands. AutoGroupsCommand declares its own options,
// lets parseBatch add and read the shared ones, opens the --output file and gives it to runBatch,
// which writes to it but leaves closing to the caller.
const char kHelp[] =
    "Usage: kelvane groups --auto [OPTIONS] FILE...\n"
    "\n"
    "Finds the functional groups of every record of molfiles and SD files,\n"
    "gzip-compressed or not, without a window: heteroatoms, carbons of\n"
    "non-aromatic multiple bonds, carbons double- or triple-bonded to a\n"
    "heteroatom, acetal-like carbons and three-membered rings with O, N or S\n"
    "are marked, and bonded marked atoms make one group (Ertl's algorithm).\n"
    "Each group is named (alcohol, ester, aromatic nitrogen, ...) and listed\n"
    "by its atoms' numbers, all under one method \"Functional groups\". FILE\n"
    "'-' reads standard input. Messages go to standard error, prefixed with\n"
    "the file and record number; reading goes on with the next record.\n"
    "\n"
    "Options:\n"
    "      --auto          find the groups (without it, groups opens a window)\n"
    "      --json          one JSON object per record per line: file, record,\n"
    "                      name, methods with their groups' names and atoms\n"
    "  -o, --output OUT    also write every record, in input order, to the SD\n"
    "                      file OUT with its groups as data S-groups that the\n"
    "                      library reads back; a record that cannot be read is\n"
    "                      written as it came. Without --json nothing else is\n"
    "                      printed\n"
    "  -j, --jobs N        read records on N threads (default: the number of\n"
    "                      cores); the output is the same at every N\n"
    "  -q, --quiet         no progress line\n"
    "  -h, --help          show this help\n"
    "\n"
    "SIGINT or SIGTERM ends the run after the line being written.\n"
    "\n"
    "Exit status: 0 all records read, 1 some record failed or a file held no\n"
    "record, 2 usage error, a file that cannot be read or an output that\n"
    "cannot be written, 130 or 143 stopped by SIGINT or SIGTERM.\n";

}  // namespace

int AutoGroupsCommand::Run(int count, char** arguments, int first)
{
    ArgumentParser args;
    // GroupsDispatch passes --auto along, so it is declared here only to keep Parse from rejecting
    // it.
    args.AddFlag("--auto");
    args.AddOption("--output", "-o");
    Batch batch;
    long jobs = 1;
    int status = exit_status::kSuccess;
    if (!parseBatch(args, count, arguments, first, kHelp, batch, jobs, status)) {
        return status;
    }
    batch.options.findGroups = true;
    std::FILE* side = nullptr;
    if (args.Has("--output")) {
        const std::string path = args.Value("--output");
        // Opened only after parseBatch has accepted the arguments, since "wb" empties an existing
        // file.
        side = std::fopen(path.c_str(), "wb");
        if (!side) {
            error("cannot write " + path + ": " + std::strerror(errno));
            return exit_status::kUsage;
        }
        batch.options.annotate = true;
        batch.side = side;
        // With an output file, standard output carries only JSON, and nothing when --json is
        // absent.
        batch.silent = !batch.json;
    }
    status = runBatch(batch, static_cast<int>(jobs));
    // fclose comes before the status test, so the file is closed whatever the status. Closing can
    // itself fail, and an earlier non-zero status is kept.
    if (side && std::fclose(side) != 0 && status == exit_status::kSuccess) {
        error("cannot write " + args.Value("--output"));
        return exit_status::kUsage;
    }
    return status;
}

// Takes ownership of dialog, which must not be null: Run calls it when --auto is not found.
GroupsDispatch::GroupsDispatch(std::unique_ptr<Command> dialog) : m_dialog(std::move(dialog)) {}

const char* GroupsDispatch::Summary() const
{
    return "define functional groups in a dialog window, or --auto: find them";
}

int GroupsDispatch::Run(int count, char** arguments, int first)
{
    // Only the exact word counts, and the search ends at "--", after which arguments are operands:
    // "groups -- --auto" goes to the dialog.
    for (int i = first; i < count; ++i) {
        if (std::strcmp(arguments[i], "--") == 0) {
            break;
        }
        if (std::strcmp(arguments[i], "--auto") == 0) {
            return AutoGroupsCommand().Run(count, arguments, first);
        }
    }
    return m_dialog->Run(count, arguments, first);
}
