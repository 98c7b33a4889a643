// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/CMolFile.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "molecule/FieldConversions.h"
#include "platform/CFile.h"

namespace kelvane {

namespace {

// The text a query reads: the whole buffer, or the part from a property
// line on. A view, so queries copy only the characters they return.
struct TextView {
    const char* bytes = nullptr;
    std::int64_t size = 0;
};

// Arithmetic is in 64 bits so that no line, column or length an int can
// hold makes a position overflow.
CString cut(TextView text, std::int64_t line, std::int64_t column, std::int64_t length)
{
    if (!text.bytes || column < 1 || length < 0) {
        return CString();
    }
    std::int64_t pos = 0;
    for (std::int64_t skip = line - 1; skip > 0; --skip) {
        const void* cr = pos < text.size ? std::memchr(text.bytes + pos, '\r', static_cast<size_t>(text.size - pos)) : nullptr;
        if (!cr) {
            return CString();
        }
        pos = static_cast<const char*>(cr) - text.bytes + 2;  // over the CR and its LF
        if (pos > text.size) {
            return CString();
        }
    }
    const std::int64_t first = pos + column - 1;
    if (first >= text.size) {
        return CString();
    }
    const std::int64_t count = length < text.size - first ? length : text.size - first;
    return CString(text.bytes + first, static_cast<int>(count));
}

int fieldNumber(TextView text, std::int64_t column, std::int64_t length)
{
    return static_cast<int>(kelvane::integerField(cut(text, 1, column, length)));
}

// The text from the first occurrence of keyword on; no bytes when it does
// not occur.
TextView fromKeyword(TextView text, std::string_view keyword)
{
    if (!text.bytes) {
        return TextView();
    }
    const std::string_view all(text.bytes, static_cast<size_t>(text.size));
    const size_t found = all.find(keyword);
    if (found == std::string_view::npos) {
        return TextView();
    }
    return TextView{text.bytes + found, text.size - static_cast<std::int64_t>(found)};
}

int entryCount(TextView text, std::string_view keyword)
{
    const TextView line = fromKeyword(text, keyword);
    return line.bytes ? fieldNumber(line, 7, 3) : 0;
}

// Entry k of a property line: atom number in columns 8k+2 to 8k+5, value in
// 8k+6 to 8k+9. The entry is not checked against the line's count.
int entryInfo(TextView text, std::string_view keyword, int entry, int* value)
{
    const TextView line = fromKeyword(text, keyword);
    if (!line.bytes) {
        return 0;
    }
    const std::int64_t column = 8 * static_cast<std::int64_t>(entry);
    if (value) {
        *value = fieldNumber(line, column + 6, 4);
    }
    return fieldNumber(line, column + 2, 4);
}

TextView whole(const char* bytes, int length)
{
    return TextView{bytes, bytes ? length : 0};
}

constexpr std::string_view kChargeLine = "M  CHG";
constexpr std::string_view kRadicalLine = "M  RAD";

// Texts are counted in int; a file of 2 GiB or more cannot be held whole.
constexpr std::int64_t kMaxLength = std::numeric_limits<int>::max();

}  // namespace

CMolFile::CMolFile(const CMolFile& other)
{
    if (other.m_buffer) {
        assign(other.m_buffer.get(), other.m_length);
    }
}

CMolFile& CMolFile::operator=(const CMolFile& other)
{
    if (this != &other) {
        CMolFile copy(other);
        m_buffer = std::move(copy.m_buffer);
        m_length = copy.m_length;
        m_capacity = copy.m_capacity;
    }
    return *this;
}

int CMolFile::SetBuffer(const CString& text)
{
    assign(text.GetString(), text.GetLength());
    return 1;
}

int CMolFile::Load(CString path)
{
    release();
    CFile file;
    if (!file.OpenForReading(path)) {
        return 0;
    }
    const std::int64_t size = file.GetLength();
    if (size < 0 || size > kMaxLength) {
        return 0;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (!buffer) {
        return 0;
    }
    // A file that shrank since its size was taken yields what is there; the
    // length follows the bytes read, so nothing unread is ever part of the text.
    const std::int64_t read = file.Read(buffer.get(), size);
    buffer[static_cast<size_t>(read)] = '\0';
    m_buffer = std::move(buffer);
    m_length = static_cast<int>(read);
    m_capacity = static_cast<size_t>(size) + 1;
    return 1;
}

CString CMolFile::GetSubString(int line, int column, int length)
{
    return cut(whole(m_buffer.get(), m_length), line, column, length);
}

int CMolFile::GetNumChargedAtoms()
{
    return entryCount(whole(m_buffer.get(), m_length), kChargeLine);
}

int CMolFile::GetNumRadicals()
{
    return entryCount(whole(m_buffer.get(), m_length), kRadicalLine);
}

int CMolFile::GetMCHGInfo(int entry, int* value)
{
    return entryInfo(whole(m_buffer.get(), m_length), kChargeLine, entry, value);
}

int CMolFile::GetMRADInfo(int entry, int* value)
{
    return entryInfo(whole(m_buffer.get(), m_length), kRadicalLine, entry, value);
}

CString CMolFile::GetText() const
{
    return m_buffer ? CString(m_buffer.get(), m_length) : CString();
}

void CMolFile::assign(const char* bytes, int length)
{
    const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
    if (!m_buffer || m_capacity < size + 1) {
        m_buffer.reset(new char[size + 1]);
        m_capacity = size + 1;
    }
    if (size > 0) {
        std::memcpy(m_buffer.get(), bytes, size);
    }
    m_buffer[size] = '\0';
    m_length = static_cast<int>(size);
}

void CMolFile::release()
{
    m_buffer.reset();
    m_length = 0;
    m_capacity = 0;
}

}  // namespace kelvane
