// SPDX-License-Identifier: BSD-3-Clause
// The entry point of the drawing module. The tool loads this module only
// for `kelvane draw`, so the other commands do not pay for loading Qt.

#include "app/draw/DrawCommand.h"

extern "C" __attribute__((visibility("default"))) int kelvane_draw_run(int count, char** arguments, int first)
{
    DrawCommand command;
    return command.Run(count, arguments, first);
}
