// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <string>

// Writes a whole file's bytes where the user asked for them. "-" is
// standard output. A new file is created in place (mode 0666 under the
// umask) and removed again when the bytes cannot all be written. A regular
// file, or a link to one, is replaced only once every byte is written: a
// failure leaves the old file and no temporary file behind. Anything else a
// path names (a FIFO, a device) is written directly, never replaced by a
// regular file.
class OutputFile {
public:
    // False, with reason set to what went wrong, when the bytes cannot all
    // be written.
    static bool Write(const std::string& path, const char* bytes, size_t size, std::string& reason);
};
