// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

// Appends one JSON value to a string, putting the commas and colons in.
// Strings are bytes: valid UTF-8 passes through, and every byte that is not
// part of a valid UTF-8 sequence is written as the Latin-1 character it would
// be, so the output is always valid UTF-8 and no byte is lost.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Key(const char* name);

    void String(const char* bytes, size_t length);
    void String(const std::string& bytes) { String(bytes.data(), bytes.size()); }
    void Integer(long value);
    // A number with a fixed count of decimals, 0 to 20 (others are taken to
    // the nearer end), as printf's "%.*f" writes it; null when not finite.
    void Fixed(double value, int decimals);
    void Bool(bool value);

    // A member of the open object: its name, then its value.
    void IntegerMember(const char* name, long value);
    void StringMember(const char* name, const std::string& bytes);
    void BoolMember(const char* name, bool value);

private:
    void member(const char* name, const char* value, size_t valueLength, bool quoted);
    void beforeValue();
    // Whether a comma goes before the next value; the state moves past it.
    bool separatorDue();
    void appendEscaped(const unsigned char* bytes, size_t length);

    std::string& m_out;
    // One entry per open object or array: set until its first element. A
    // string, so that the few levels a report opens need no allocation.
    std::string m_empty;
    bool m_afterKey = false;
};
