// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdarg>
#include <string>

#include "platform/Api.h"

namespace kelvane {

// An 8-bit byte string that knows its length, so embedded zero bytes survive.
// It carries the handful of operations the library and its hosts use on
// strings; comparisons are ordinal on unsigned bytes.
class KELVANE_API CString {
public:
    // Empty; a copy of text (null: empty), of length bytes (none for null
    // or length <= 0), of ch repeat times, or of bytes.
    CString() = default;
    CString(const char* text);  // NOLINT: implicit, like the string it stands in for
    CString(const char* bytes, int length);
    CString(char ch, int repeat = 1);
    explicit CString(const std::string& bytes) : m_bytes(bytes) {}

    // The length in bytes.
    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    // True when the length is 0.
    bool IsEmpty() const { return m_bytes.empty(); }
    // Makes the string empty.
    void Empty() { m_bytes.clear(); }

    // The byte at index; 0 for an index outside the string.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    // The bytes followed by a zero byte; valid until the string changes.
    const char* GetString() const { return m_bytes.c_str(); }
    operator const char*() const { return m_bytes.c_str(); }  // NOLINT: implicit by design
    const std::string& str() const { return m_bytes; }

    // Index of the first occurrence of sub at or after start, or -1.
    // The empty string is found at start.
    int Find(const CString& sub, int start = 0) const;
    int Find(char ch, int start = 0) const;

    // Ordinal comparison of the bytes: negative, 0 or positive.
    int Compare(const CString& other) const { return m_bytes.compare(other.m_bytes); }

    // Removes trailing blanks, tabs, CRs and LFs; returns the string.
    CString& TrimRight();
    CString& TrimLeft();

    // Up to count bytes from first on; clipped to the string.
    CString Mid(int first, int count) const;
    CString Mid(int first) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Replaces the contents by the printf-style formatting of format.
    void Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Format with the arguments as a va_list.
    void FormatV(const char* format, va_list args);

    // Appends other, ch, or length bytes.
    CString& operator+=(const CString& other);
    CString& operator+=(char ch);
    void Append(const char* bytes, int length);

    // Concatenation, and comparisons byte by byte (< as Compare).
    friend KELVANE_API CString operator+(const CString& a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_bytes != b.m_bytes; }
    friend bool operator==(const CString& a, const char* b) { return a.m_bytes == b; }
    friend bool operator!=(const CString& a, const char* b) { return a.m_bytes != b; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

private:
    std::string m_bytes;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CString;
#endif
