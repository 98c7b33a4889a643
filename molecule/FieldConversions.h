// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/CString.h"

// Conversions of fixed-column molfile fields, as atof, atoi and atol read
// them, defined for every input: no field text can make them undefined.
namespace kelvane {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;
#endif

// ' ' and '\t' '\n' '\v' '\f' '\r', which are consecutive codes: one range
// test instead of five comparisons on every blank of a field.
inline bool isFieldBlank(char ch)
{
    return ch == ' ' || static_cast<unsigned char>(ch - '\t') <= '\r' - '\t';
}

inline bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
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

// The value of four ASCII digits at text, or -1 when any is not a digit:
// all four tested and combined at once in one 32-bit word.
inline int fourDigits(const char* text)
{
    std::uint32_t word;
    std::memcpy(&word, text, sizeof word);
    const std::uint32_t digits = word - 0x30303030u;
    // A byte below '0' borrows into bit 7; one above '9' reaches it once 0x76 is added.
    if (((digits | (digits + 0x76767676u)) & 0x80808080u) != 0) {
        return -1;
    }
    // Byte order is little-endian on the machines this fast path is for;
    // elsewhere the general loop below stands in.
    if constexpr (kLittleEndian) {
        const std::uint32_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
        return static_cast<int>((pairs * 100 + (pairs >> 16)) & 0xFFFFu);
    }
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// True when the first count bytes at text, at most 8 of a field at least
// 8 long, are blanks. Spaces, the usual case, are tested all at once.
inline bool allBlank(const char* text, int count)
{
    if constexpr (kLittleEndian) {
        std::uint64_t word;
        std::memcpy(&word, text, sizeof word);
        const std::uint64_t firstBytes = count > 0 ? ~std::uint64_t(0) >> (64 - 8 * count) : 0;
        if (((word ^ 0x2020202020202020ull) & firstBytes) == 0) {
            return true;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!isFieldBlank(text[i])) {
            return false;
        }
    }
    return true;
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
    const int fraction = fourDigits(text + kPoint + 1);
    if (fraction < 0) {
        return false;
    }
    // The whole part from its last digit back: digits, then a sign, then
    // nothing but blanks.
    int i = kPoint - 1;
    long long whole = 0;
    long long scale = 1;
    for (; i >= 0 && isDigit(text[i]); --i) {
        whole += (text[i] - '0') * scale;
        scale *= 10;
    }
    const bool negative = i >= 0 && text[i] == '-';
    if (i >= 0 && (text[i] == '+' || text[i] == '-')) {
        --i;
    }
    if (!allBlank(text, i + 1)) {
        return false;
    }
    const double magnitude = static_cast<double>(whole * 10000 + fraction) / 1e4;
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
