// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CFile.h"

#include <sys/stat.h>

namespace kelvane {

// Wraps a C stdio stream for binary reading and owns it: a successful open holds the stream until
// a later open, Close or destruction releases it.
CFile::~CFile()
{
    Close();
}

bool CFile::OpenForReading(const CString& path)
{
    Close();
    m_file = std::fopen(path.GetString(), "rb");
    if (!m_file) {
        return false;
    }
    // fopen can succeed on a directory on POSIX systems; the negative length from GetLength
    // rejects it, so the stream is closed again.
    if (GetLength() < 0) {
        Close();
        return false;
    }
    return true;
}

std::int64_t CFile::GetLength() const
{
    struct stat info {};
    if (!m_file || fstat(fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t CFile::Read(char* buffer, std::int64_t count)
{
    if (!m_file || count <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), m_file));
}

void CFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

}  // namespace kelvane
