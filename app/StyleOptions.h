// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "render/DrawingStyle.h"

class ArgumentParser;

// The drawing-style options of the commands that draw molecules: --style
// classic|modern (modern by default), --color and --no-color (colour by
// default; the classic style has none).
namespace style_options {

// The options' help lines, their descriptions starting at column (counted
// from 0), to stand among a command's other options.
std::string Help(size_t column);

void Declare(ArgumentParser& args);
// The style the parsed options ask for; false, with error set, for an
// unknown style or both colour options.
bool Read(const ArgumentParser& args, DrawingStyle& style, std::string& error);

}  // namespace style_options
