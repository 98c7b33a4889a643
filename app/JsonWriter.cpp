// SPDX-License-Identifier: BSD-3-Clause
#include "app/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Decimals Fixed writes at most.
constexpr int kMaxDecimals = 20;

// Member names up to this long are written in one piece.
constexpr size_t kShortName = 32;

// Members whose name and value fit this buffer are written in one piece.
constexpr size_t kMemberBytes = 128;

// Length of the valid UTF-8 sequence at bytes (1 to 4), or 0 when the
// first byte does not start one: overlong forms, surrogates and code points
// above U+10FFFF are not valid.
size_t utf8SequenceLength(const unsigned char* bytes, size_t available)
{
    const unsigned char lead = bytes[0];
    size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (available < length || bytes[1] < low || bytes[1] > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF) {
            return 0;
        }
    }
    return length;
}

// value with places decimals as printf's "%.*f" writes it, into text (room
// for 40 bytes); null where the quick way cannot be sure. The scaled value
// is rounded to a whole number: its product is within half a unit in the
// last place of the exact one, so away from a tie both round alike; near
// one, and for values too large for the quick way, the general conversion
// decides.
char* fixedQuickly(double value, int places, char* text)
{
    static const long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    constexpr int kQuickPlaces = 9;
    constexpr double kQuickLimit = 1e15;
    if (places > kQuickPlaces) {
        return nullptr;
    }
    const long long scale = kScales[places];
    const double scaled = std::fabs(value) * static_cast<double>(scale);
    if (!(scaled < kQuickLimit)) {
        return nullptr;
    }
    const long long whole = static_cast<long long>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) {
        return nullptr;
    }
    const long long rounded = whole + (fraction > 0.5);
    char* out = text;
    if (std::signbit(value)) {
        *out++ = '-';
    }
    out = std::to_chars(out, out + 20, rounded / scale).ptr;
    if (places > 0) {
        *out++ = '.';
        long long digits = rounded % scale;
        for (int k = places; k-- > 0;) {
            out[k] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        out += places;
    }
    return out;
}

// A byte written as it stands: printable ASCII but the quote and the backslash.
bool isPlain(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

}  // namespace

void JsonWriter::BeginObject()
{
    beforeValue();
    m_out += '{';
    m_empty.push_back(1);
}

void JsonWriter::EndObject()
{
    m_out += '}';
    m_empty.pop_back();
}

void JsonWriter::BeginArray()
{
    beforeValue();
    m_out += '[';
    m_empty.push_back(1);
}

void JsonWriter::EndArray()
{
    m_out += ']';
    m_empty.pop_back();
}

void JsonWriter::Key(const char* name)
{
    beforeValue();
    // Member names are short: quoted and followed by the colon in a buffer,
    // they go over in one append.
    char quoted[kShortName + 3];
    const size_t length = std::strlen(name);
    if (length <= kShortName) {
        quoted[0] = '"';
        std::memcpy(quoted + 1, name, length);
        quoted[length + 1] = '"';
        quoted[length + 2] = ':';
        m_out.append(quoted, length + 3);
    } else {
        m_out += '"';
        m_out.append(name, length);
        m_out.append("\":", 2);
    }
    m_afterKey = true;
}

void JsonWriter::String(const char* bytes, size_t length)
{
    beforeValue();
    m_out += '"';
    appendEscaped(reinterpret_cast<const unsigned char*>(bytes), length);
    m_out += '"';
}

void JsonWriter::Integer(long value)
{
    beforeValue();
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    m_out.append(text, end.ptr);
}

void JsonWriter::Fixed(double value, int decimals)
{
    beforeValue();
    if (!std::isfinite(value)) {
        m_out += "null";
        return;
    }
    // The digits printf's "%.*f" gives, without its format parsing; room for
    // the 309 whole digits of the largest double and the decimals asked for.
    const int places = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    char text[320 + kMaxDecimals];
    char* end = fixedQuickly(value, places, text);
    if (!end) {
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places).ptr;
    }
    m_out.append(text, end);
}

void JsonWriter::Bool(bool value)
{
    beforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::IntegerMember(const char* name, long value)
{
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    member(name, text, static_cast<size_t>(end.ptr - text), false);
}

void JsonWriter::StringMember(const char* name, const std::string& bytes)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::all_of(begin, begin + bytes.size(), isPlain)) {
        member(name, bytes.data(), bytes.size(), true);
        return;
    }
    Key(name);
    String(bytes);
}

void JsonWriter::BoolMember(const char* name, bool value)
{
    member(name, value ? "true" : "false", value ? 4 : 5, false);
}

// The comma, the quoted name, the colon and the value as it is written
// (quoted or not) put together first, so that a member goes over in one
// append; one too long for the buffer goes piece by piece.
void JsonWriter::member(const char* name, const char* value, size_t valueLength, bool quoted)
{
    const size_t nameLength = std::strlen(name);
    char piece[kMemberBytes];
    if (nameLength + valueLength + 6 > sizeof piece) {
        Key(name);
        if (quoted) {
            String(value, valueLength);
        } else {
            beforeValue();
            m_out.append(value, valueLength);
        }
        return;
    }
    size_t n = 0;
    if (separatorDue()) {
        piece[n++] = ',';
    }
    piece[n++] = '"';
    std::memcpy(piece + n, name, nameLength);
    n += nameLength;
    piece[n++] = '"';
    piece[n++] = ':';
    if (quoted) {
        piece[n++] = '"';
    }
    std::memcpy(piece + n, value, valueLength);
    n += valueLength;
    if (quoted) {
        piece[n++] = '"';
    }
    m_out.append(piece, n);
}

void JsonWriter::beforeValue()
{
    if (separatorDue()) {
        m_out += ',';
    }
}

bool JsonWriter::separatorDue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return false;
    }
    if (m_empty.empty()) {
        return false;
    }
    const bool due = !m_empty.back();
    m_empty.back() = 0;
    return due;
}

void JsonWriter::appendEscaped(const unsigned char* bytes, size_t length)
{
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < length;) {
        // Printable ASCII, the usual text, goes over in runs.
        size_t run = i;
        while (run < length && isPlain(bytes[run])) {
            ++run;
        }
        if (run > i) {
            m_out.append(reinterpret_cast<const char*>(bytes + i), run - i);
            i = run;
            continue;
        }
        const unsigned char byte = bytes[i];
        if (byte == '"' || byte == '\\') {
            m_out += '\\';
            m_out += static_cast<char>(byte);
        } else if (byte == '\n') {
            m_out += "\\n";
        } else if (byte == '\r') {
            m_out += "\\r";
        } else if (byte == '\t') {
            m_out += "\\t";
        } else if (byte < 0x20) {
            m_out += "\\u00";
            m_out += kHex[byte >> 4];
            m_out += kHex[byte & 15];
        } else if (const size_t sequence = utf8SequenceLength(bytes + i, length - i)) {
            m_out.append(reinterpret_cast<const char*>(bytes + i), sequence);
            i += sequence;
            continue;
        } else {
            m_out += static_cast<char>(0xC0 | (byte >> 6));
            m_out += static_cast<char>(0x80 | (byte & 0x3F));
        }
        ++i;
    }
}
