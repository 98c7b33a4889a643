// SPDX-License-Identifier: BSD-3-Clause
// The entry points of the dialogs module. The tool loads this module only
// for `kelvane groups` and `kelvane renumber`, so the other commands do not
// pay for loading Qt.

#include "app/dialogs/GroupsCommand.h"
#include "app/dialogs/RenumberCommand.h"

extern "C" __attribute__((visibility("default"))) int kelvane_groups_run(int count, char** arguments, int first)
{
    GroupsCommand command;
    return command.Run(count, arguments, first);
}

extern "C" __attribute__((visibility("default"))) int kelvane_renumber_run(int count, char** arguments, int first)
{
    RenumberCommand command;
    return command.Run(count, arguments, first);
}
