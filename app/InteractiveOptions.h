// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

#include "render/DrawingStyle.h"

// The command line of the two commands that open a dialog on one record:
// `kelvane groups FILE [--method ID=NAME]... [--record N] [--json]` and
// `kelvane renumber FILE [--record N] [--json]`, both with the style options
// (--style, --color, --no-color).
struct InteractiveOptions {
    struct Method {
        int id = 0;
        std::string name;
    };

    std::string file;
    // Counted from 1.
    long record = 1;
    bool json = false;
    // Where the molecule is written, as a molfile with its groups and
    // numbers, once the dialog closes; empty for nowhere.
    std::string output;
    bool help = false;
    DrawingStyle style = DrawingStyle::Modern();
    // In the order given; two default methods when none is given.
    std::vector<Method> methods;

    // Reads arguments[first ..]; false, with error set, on a usage error.
    // Only a command that takes methods accepts --method. An ID is a decimal
    // int other than -1 (which means no method), given once, with a name
    // that is not empty.
    bool Parse(int count, char** arguments, int first, bool takesMethods, std::string& error);
};
