#pragma once

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/CString.h"

// Conversions of fixed-column molfile fields and of drawing arithmetic,
// defined for every input: no field text or coordinate can make them
// undefined.
namespace kelvane {

inline bool isFieldBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

inline bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Truncation toward zero to a 32-bit int, saturating at the ends of the
// range; NaN gives 0.
inline int truncToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The integer at the start of field as atol reads it: leading blanks, an
// optional sign, digits up to the first other character; no digits give 0.
// Saturates instead of overflowing.
inline long integerField(const CString& field)
{
    int i = 0;
    const int n = field.GetLength();
    while (i < n && isFieldBlank(field[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && isDigit(field[i]); ++i) {
        if (value < 4000000000000000000LL) {
            value = value * 10 + (field[i] - '0');
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<long>(value);
}

// The decimal number at the start of field as atof reads it in the C locale,
// decimal forms only: "inf", "nan" and hexadecimal read as 0, and so does a
// value outside the range of double.
inline double decimalField(const CString& field)
{
    const char* text = field.GetString();
    const int n = field.GetLength();
    int i = 0;
    while (i < n && isFieldBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const int begin = i;
    int digits = 0;
    for (; i < n && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < n && text[i] == '.') {
        for (++i; i < n && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i + 1 < n && (text[i] == 'e' || text[i] == 'E')) {
        int j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            for (i = j; i < n && isDigit(text[i]); ++i) {
            }
        }
    }
    double value = 0.0;
    auto result = std::from_chars(text + begin, text + i, value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace kelvane
