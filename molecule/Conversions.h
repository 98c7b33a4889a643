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

// The position after the leading blanks and the optional sign of a field;
// negative tells which sign it was.
inline int skipBlanksAndSign(const char* text, int length, bool& negative)
{
    int i = 0;
    while (i < length && isFieldBlank(text[i])) {
        ++i;
    }
    negative = i < length && text[i] == '-';
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    return i;
}

// The integer at the start of the length bytes at text as atol reads it:
// leading blanks, an optional sign, digits up to the first other character;
// no digits give 0. Saturates at the int range instead of overflowing.
inline long integerField(const char* text, int length)
{
    bool negative = false;
    int i = skipBlanksAndSign(text, length, negative);
    long long value = 0;
    for (; i < length && isDigit(text[i]); ++i) {
        if (value <= std::numeric_limits<int>::max()) {
            value = value * 10 + (text[i] - '0');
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

inline long integerField(const CString& field)
{
    return integerField(field.GetString(), field.GetLength());
}

// The decimal number at the start of the length bytes at text as atof reads
// it in the C locale, decimal forms only: "inf", "nan" and hexadecimal read
// as 0, and so does a value outside the range of double.
inline double decimalFieldInAnyForm(const char* text, int length)
{
    bool negative = false;
    int i = skipBlanksAndSign(text, length, negative);
    const int begin = i;
    int digits = 0;
    int fractionDigits = 0;
    long long mantissa = 0;
    for (; i < length && isDigit(text[i]); ++i) {
        mantissa = digits < 18 ? mantissa * 10 + (text[i] - '0') : mantissa;
        ++digits;
    }
    if (i < length && text[i] == '.') {
        for (++i; i < length && isDigit(text[i]); ++i) {
            mantissa = digits < 18 ? mantissa * 10 + (text[i] - '0') : mantissa;
            ++digits;
            ++fractionDigits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    bool exponent = false;
    if (i + 1 < length && (text[i] == 'e' || text[i] == 'E')) {
        int j = i + 1;
        if (j < length && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < length && isDigit(text[j])) {
            exponent = true;
            for (i = j; i < length && isDigit(text[i]); ++i) {
            }
        }
    }
    double value = 0.0;
    if (!exponent && digits <= 15 && fractionDigits <= 22) {
        // Both operands are exact doubles, so the one division rounds
        // correctly: the same value the general conversion gives.
        static const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    } else {
        auto result = std::from_chars(text + begin, text + i, value, std::chars_format::general);
        if (result.ec != std::errc() || !std::isfinite(value)) {
            return 0.0;
        }
    }
    return negative ? -value : value;
}

// A field in the layout coordinates are written in, "%10.4f": ten bytes,
// blanks, an optional sign and digits, then '.' and four digits. Gives the
// same quotient as the general reading without its general scan; false,
// value untouched, for any other text.
inline bool readCoordinateField(const char* text, int length, double& value)
{
    constexpr int kWidth = 10;
    constexpr int kPoint = 5;
    if (length != kWidth || text[kPoint] != '.') {
        return false;
    }
    bool negative = false;
    int i = skipBlanksAndSign(text, kPoint, negative);
    long long mantissa = 0;
    for (; i < kPoint; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
        mantissa = mantissa * 10 + (text[i] - '0');
    }
    for (i = kPoint + 1; i < kWidth; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
        mantissa = mantissa * 10 + (text[i] - '0');
    }
    const double magnitude = static_cast<double>(mantissa) / 1e4;
    value = negative ? -magnitude : magnitude;
    return true;
}

// decimalFieldInAnyForm, quicker on the usual coordinate layout.
inline double decimalField(const char* text, int length)
{
    double value = 0.0;
    return readCoordinateField(text, length, value) ? value : decimalFieldInAnyForm(text, length);
}

inline double decimalField(const CString& field)
{
    return decimalField(field.GetString(), field.GetLength());
}

}  // namespace kelvane
