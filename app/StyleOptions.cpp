// SPDX-License-Identifier: BSD-3-Clause
#include "app/StyleOptions.h"

#include <algorithm>

#include "app/ArgumentParser.h"

namespace style_options {

// Keeps the help, declaration and reading of the style options together, so that they can be
// changed as one. Declare() has to come before the arguments are parsed, and Read() after it.
// Read() sets the style only when it succeeds; otherwise it fills the error text and leaves the
// style as it was.
std::string Help(size_t column)
{
    struct Line {
        const char* option;
        const char* text;
    };
    static const Line kLines[] = {
        {"      --style S", "modern (default): sizes from the bond length,"},
        {"", "colours, group halos; or classic, the library's own"},
        {"", "default"},
        {"      --color", "heteroatoms in colour in the modern style (default)"},
        {"      --no-color", "every atom in black"},
    };
    std::string help;
    for (const Line& line : kLines) {
        std::string option = line.option;
        // At least two blanks follow an option: the 16 characters of "      --no-color" are padded
        // to 20 for column 20, but to 18 for column 10.
        option.resize(std::max(column, option.size() + 2), ' ');
        help += option + line.text + "\n";
    }
    return help;
}

void Declare(ArgumentParser& args)
{
    args.AddOption("--style");
    args.AddFlag("--color");
    args.AddFlag("--no-color");
}

bool Read(const ArgumentParser& args, DrawingStyle& style, std::string& error)
{
    const std::string name = args.Value("--style", "modern");
    if (name != "modern" && name != "classic") {
        error = "--style needs modern or classic, not '" + name + "'";
        return false;
    }
    if (args.Has("--color") && args.Has("--no-color")) {
        error = "--color and --no-color: give one of them";
        return false;
    }
    style = name == "modern" ? DrawingStyle::Modern(!args.Has("--no-color")) : DrawingStyle::Classic();
    return true;
}

}  // namespace style_options
