// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include <pybind11/pybind11.h>

#include "platform/CString.h"

namespace kelvane {

// Molfile text from str (UTF-8, with the bytes a str read with
// surrogateescape stands for) or from bytes as they are; TypeError for
// anything else.
CString TextFrom(const pybind11::handle& text);
// Bytes of the library as str: UTF-8, any other byte kept as a surrogate
// escape, so TextFrom gives the same bytes back.
pybind11::str StrOf(const std::string& bytes);
// A name or message for people: UTF-8, a byte that is not replaced.
pybind11::str ReadableOf(const std::string& bytes);

}  // namespace kelvane
