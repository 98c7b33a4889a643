// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

// Two translation units of one host program: one includes X11 before the
// library and leaves out its global names, the other writes the global names.
// Each reads a molfile and returns its formula, or an empty string.
std::string formulaBesideX11(const char* molfile);
std::string formulaWithGlobalNames(const char* molfile);
