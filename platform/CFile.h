// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// Read access to a file on disk. Failures are results, never exceptions.
class KELVANE_API CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens path for reading; false when it cannot be opened or is not a
    // regular file.
    bool OpenForReading(const CString& path);
    // The file's length in bytes; -1 when it is not open or unknown.
    std::int64_t GetLength() const;
    // Reads up to count bytes into buffer; returns the number read.
    std::int64_t Read(char* buffer, std::int64_t count);
    // Closes the file; nothing when it is not open.
    void Close();

private:
    std::FILE* m_file = nullptr;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CFile;
#endif
