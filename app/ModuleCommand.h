// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "app/Command.h"

// A command that lives in a module of its own, loaded only when the command
// runs: the module of `draw` brings Qt, which the other commands need not
// load. The module is looked for next to the tool (the build tree), then in
// the installed module folder.
class ModuleCommand : public Command {
public:
    // entry: the name of the module's function int(int count, char**
    // arguments, int first) that runs the command.
    ModuleCommand(const char* name, const char* summary, std::string fileName, std::string entry);

    const char* Name() const override { return m_name; }
    const char* Summary() const override { return m_summary; }
    int Run(int count, char** arguments, int first) override;

private:
    // The first candidate path that exists; the last one when none does.
    std::string modulePath() const;

    const char* m_name;
    const char* m_summary;
    std::string m_fileName;
    std::string m_entry;
};
