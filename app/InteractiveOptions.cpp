// SPDX-License-Identifier: BSD-3-Clause
#include "app/InteractiveOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/ArgumentParser.h"
#include "app/StyleOptions.h"

namespace {

// A whole decimal int, sign allowed.
bool parseInt(const std::string& text, int& value)
{
    // Refuses the leading blanks strtol would skip, and empty text, for which strtol gives 0 with
    // end at the terminator. A misplaced sign, as in "1-2", passes here but stops strtol early,
    // and the test of *end refuses it.
    if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would be
    // mistaken for its own.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool parseMethod(const std::string& text, InteractiveOptions::Method& method, std::string& error)
{
    // The first equals sign splits the text: "3=A=B" gives ID 3 and the name "A=B", while "=A" has
    // an empty ID and is refused.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || !parseInt(text.substr(0, equals), method.id)) {
        error = "--method needs ID=NAME with a whole number ID, not '" + text + "'";
        return false;
    }
    if (method.id == -1) {
        error = "--method ID -1 means no method; choose another";
        return false;
    }
    method.name = text.substr(equals + 1);
    if (method.name.empty()) {
        error = "--method " + text + " has no name";
        return false;
    }
    return true;
}

bool parseMethods(const std::vector<std::string>& texts, std::vector<InteractiveOptions::Method>& methods,
                  std::string& error)
{
    for (const std::string& text : texts) {
        InteractiveOptions::Method method;
        if (!parseMethod(text, method, error)) {
            return false;
        }
        // Compares parsed numbers, not text, so "1=A" and "+1=B" clash.
        for (const InteractiveOptions::Method& earlier : methods) {
            if (earlier.id == method.id) {
                error = "--method " + std::to_string(method.id) + " given twice";
                return false;
            }
        }
        methods.push_back(method);
    }
    if (methods.empty()) {
        methods = {{1, "Method 1"}, {2, "Method 2"}};
    }
    return true;
}

}  // namespace

bool InteractiveOptions::Parse(int count, char** arguments, int first, bool takesMethods, std::string& error)
{
    ArgumentParser args;
    args.AddOption("--record");
    args.AddFlag("--json");
    args.AddOption("--output", "-o");
    args.AddFlag("--help", "-h");
    style_options::Declare(args);
    if (takesMethods) {
        args.AddRepeatableOption("--method", "-m");
    }
    if (!args.Parse(count, arguments, first)) {
        error = args.Error();
        return false;
    }
    help = args.Has("--help");
    // Help wins over the checks below, so true may come back with file empty; callers must look at
    // help first.
    if (help) {
        return true;
    }
    json = args.Has("--json");
    output = args.Value("--output");
    // An empty output means nowhere, so an empty name given explicitly is refused instead of being
    // taken for a missing option.
    if (args.Has("--output") && output.empty()) {
        error = "--output needs a file name";
        return false;
    }
    if (!style_options::Read(args, style, error)) {
        return false;
    }
    if (args.Operands().size() != 1) {
        error = "expects exactly one FILE";
        return false;
    }
    file = args.Operands()[0];
    // Without --record, the record keeps its default of 1.
    if (args.Has("--record") && !ArgumentParser::ParsePositive(args.Value("--record"), LONG_MAX, record)) {
        error = "--record needs a number from 1 on";
        return false;
    }
    // For a command without methods the list is left alone: the two defaults are filled in by
    // parseMethods, which is not called then.
    return !takesMethods || parseMethods(args.Values("--method"), methods, error);
}
