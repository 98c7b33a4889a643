// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <string>
#include "platform/Api.h"

namespace kelvane {

// Where a reader's bytes come from: a file, a pipe, a decompressor, a slice
// of a file.
class KELVANE_API ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into buffer: how many, 0 at the end, or -1 on
    // an error, which Reason() then names.
    virtual long Read(char* buffer, size_t size) = 0;
    // What made the last Read fail, for the reader's message.
    virtual const std::string& Reason() const = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ByteSource;
#endif
