// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CString.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace kelvane {

namespace {

// Implements a byte string over std::string in which out-of-range positions and counts are
// clipped, ignored or answered with a neutral result. Mid does the clipping for Left and Right,
// the single-character Find goes through the CString overload, and Format hands its arguments to
// FormatV.
bool isTrimmed(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// Limits value to 0..length; the long long parameter lets Mid pass the sum of two ints without
// overflow.
int clampToLength(long long value, int length)
{
    if (value < 0) {
        return 0;
    }
    return value > length ? length : static_cast<int>(value);
}

}  // namespace

CString::CString(const char* text) : m_bytes(text ? text : "") {}

// Built in place rather than assigned: constructing skips the general
// replace path, which shows on the many short fields of a record.
CString::CString(const char* bytes, int length)
    : m_bytes(bytes && length > 0 ? bytes : "", bytes && length > 0 ? static_cast<size_t>(length) : 0)
{
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0) {
        m_bytes.assign(static_cast<size_t>(repeat), ch);
    }
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength()) {
        return 0;
    }
    return m_bytes[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength()) {
        m_bytes[static_cast<size_t>(index)] = ch;
    }
}

int CString::Find(const CString& sub, int start) const
{
    // start may equal the length, where the empty string is still found.
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    size_t found = m_bytes.find(sub.m_bytes, static_cast<size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(char ch, int start) const
{
    return Find(CString(ch), start);
}

CString& CString::TrimRight()
{
    size_t end = m_bytes.size();
    while (end > 0 && isTrimmed(m_bytes[end - 1])) {
        --end;
    }
    m_bytes.erase(end);
    return *this;
}

CString& CString::TrimLeft()
{
    size_t begin = 0;
    while (begin < m_bytes.size() && isTrimmed(m_bytes[begin])) {
        ++begin;
    }
    m_bytes.erase(0, begin);
    return *this;
}

// Clamps both ends: on "abcdef", Mid(4, 5) has begin 4 and end 9 cut to 6, giving "ef". A negative
// first becomes 0 without shortening count, so Mid(-2, 3) gives "abc".
CString CString::Mid(int first, int count) const
{
    int begin = clampToLength(first, GetLength());
    int end = clampToLength(static_cast<long long>(begin) + (count < 0 ? 0 : count), GetLength());
    return CString(m_bytes.data() + begin, end - begin);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamping first keeps the start from going negative: Right(10) on "abc" becomes Mid(0, 3).
    int keep = clampToLength(count, GetLength());
    return Mid(GetLength() - keep, keep);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    va_list measure;
    // vsnprintf uses up a va_list, so the measuring pass works on a copy and leaves args for the
    // second pass.
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0) {
        m_bytes.clear();
        return;
    }
    // One extra byte holds the terminator. Formatting into a separate buffer lets an argument
    // point at this string's own bytes, as in s.Format("%s!", s.GetString()).
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_bytes.assign(buffer.data(), static_cast<size_t>(needed));
}

CString& CString::operator+=(const CString& other)
{
    m_bytes += other.m_bytes;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_bytes += ch;
    return *this;
}

void CString::Append(const char* bytes, int length)
{
    if (bytes && length > 0) {
        m_bytes.append(bytes, static_cast<size_t>(length));
    }
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

}  // namespace kelvane
