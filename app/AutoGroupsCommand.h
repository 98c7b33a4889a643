// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

#include "app/InfoCommand.h"

// kelvane groups --auto: the functional groups the library's finder sees in
// every record, as one method, reported like info reports chemistry (same
// files, workers, progress, messages and exit status), and with -o every
// record written to an SD file with its groups as S-groups, in input order.
class AutoGroupsCommand : public InfoCommand {
public:
    const char* Name() const override { return "groups"; }
    const char* Summary() const override { return ""; }
    int Run(int count, char** arguments, int first) override;
};

// kelvane groups: with --auto the batch annotation, otherwise the dialog,
// whose module (and Qt) is loaded only then.
class GroupsDispatch : public Command {
public:
    explicit GroupsDispatch(std::unique_ptr<Command> dialog);

    const char* Name() const override { return "groups"; }
    const char* Summary() const override;
    int Run(int count, char** arguments, int first) override;

private:
    std::unique_ptr<Command> m_dialog;
};
