// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "molecule/FieldConversions.h"
#include "platform/CString.h"

// Fixed-column fields of one molfile line, columns counted from 1. A field
// that runs past the end of the line keeps the characters that exist; with
// none it is empty and reads as 0. Internal to the molecule subsystem.
namespace kelvane {

// One line of molfile text without its '\n', pointing into text it does not
// own, so splitting a record costs no string per line.
struct LineView {
    LineView() = default;
    LineView(const char* bytes, int size) : text(bytes), length(size) {}
    LineView(const CString& line) : text(line.GetString()), length(line.GetLength()) {}  // NOLINT: implicit

    const char* text = "";
    int length = 0;
};

inline bool startsWith(LineView line, const char* prefix, int prefixLength)
{
    if (line.length < prefixLength) {
        return false;
    }
    for (int i = 0; i < prefixLength; ++i) {
        if (line.text[i] != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Where the field lies in the line, clipped to it, without copying it.
inline LineView columnSpan(LineView line, int column, int width)
{
    const long long n = line.length;
    long long begin = column - 1LL;
    begin = begin < 0 ? 0 : (begin > n ? n : begin);
    long long end = begin + (width < 0 ? 0 : width);
    end = end > n ? n : end;
    return {line.text + begin, static_cast<int>(end - begin)};
}

// The field without the blanks CString::TrimRight takes off its end, built
// once instead of built and then shortened.
inline CString trimmedField(LineView field)
{
    int length = field.length;
    while (length > 0 && (field.text[length - 1] == ' ' || field.text[length - 1] == '\t' ||
                          field.text[length - 1] == '\r' || field.text[length - 1] == '\n')) {
        --length;
    }
    return CString(field.text, length);
}

inline CString trimmedColumnField(LineView line, int column, int width)
{
    return trimmedField(columnSpan(line, column, width));
}

// A three-column field of blanks and then digits only, the way counts,
// bond ends, orders and charges are written: its value, or -1 for any
// other text.
inline int rightAlignedThreeDigits(const char* text)
{
    if (!isDigit(text[2])) {
        return -1;
    }
    int value = text[2] - '0';
    if (isDigit(text[1])) {
        value += 10 * (text[1] - '0');
        if (isDigit(text[0])) {
            return value + 100 * (text[0] - '0');
        }
        return text[0] == ' ' ? value : -1;
    }
    return text[1] == ' ' && text[0] == ' ' ? value : -1;
}

// The field as atoi/atol read it (saturated to the int range).
inline int integerOf(LineView field)
{
    if (field.length == 3) {
        const int value = rightAlignedThreeDigits(field.text);
        if (value >= 0) {
            return value;
        }
    }
    return static_cast<int>(integerField(field.text, field.length));
}

inline int integerColumns(LineView line, int column, int width)
{
    return integerOf(columnSpan(line, column, width));
}

// The field as atof reads it.
inline double decimalColumns(LineView line, int column, int width)
{
    const LineView field = columnSpan(line, column, width);
    return decimalField(field.text, field.length);
}

}  // namespace kelvane
