// SPDX-License-Identifier: BSD-3-Clause
#include "app/Tool.h"

int main(int argc, char** argv)
{
    // The tool's result becomes the exit status of the process.
    Tool tool;
    return tool.Run(argc, argv);
}
