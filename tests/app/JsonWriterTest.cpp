// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "app/JsonWriter.h"

namespace {

// Returns the literal with its surrounding quotes. The writer appends to out through a reference
// and is gone at the end of its statement, before out is returned.
std::string jsonString(const std::string& bytes)
{
    std::string out;
    JsonWriter(out).String(bytes);
    return out;
}

}  // namespace

TEST(JsonWriter, StringsAreValidUtf8WithLatin1ForStrayBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string json;
    };
    // A byte that is not part of valid UTF-8 is read as the Latin-1 character of the same value
    // and written in two bytes: E9 becomes C3 A9, and 80 becomes C2 80. A malformed sequence is
    // converted byte by byte, so C0 AF gives C3 80 C2 AF. The zero byte case needs its explicit
    // length, since the string would otherwise end after "a".
    const Case cases[] = {
        {"plain ASCII", "Cl", "\"Cl\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"control characters", std::string("\t\r\n\x01\x1f", 5), "\"\\t\\r\\n\\u0001\\u001f\""},
        {"valid two-byte UTF-8 passes", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"valid four-byte UTF-8 passes", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"a lone Latin-1 byte", "caf\xe9", "\"caf\xc3\xa9\""},
        {"a lone continuation byte", "\x80", "\"\xc2\x80\""},
        {"overlong form", "\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},
        {"UTF-16 surrogate", "\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xc2\x80\""},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\"\xc3\xb4\xc2\x90\xc2\x80\xc2\x80\""},
        {"sequence cut short at the end", "\xe2\x82", "\"\xc3\xa2\xc2\x82\""},
        {"zero byte", std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonString(c.bytes), c.json) << c.what;
    }
}

TEST(JsonWriter, PutsCommasAndColonsInNestedValues)
{
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("n");
    json.Integer(-3);
    json.Key("w");
    json.Fixed(46.0684, 3);
    json.Key("ok");
    json.Bool(false);
    json.Key("rings");
    json.BeginArray();
    json.BeginArray();
    json.Integer(1);
    json.Integer(2);
    json.EndArray();
    json.BeginArray();
    json.EndArray();
    json.EndArray();
    json.Key("bad");
    // The division gives infinity, for which JSON has no number, so null is expected in its place.
    json.Fixed(1.0 / 0.0, 3);
    json.EndObject();
    EXPECT_EQ(out, "{\"n\":-3,\"w\":46.068,\"ok\":false,\"rings\":[[1,2],[]],\"bad\":null}");
}

TEST(JsonWriter, NumbersAreWrittenAsPrintfWritesThem)
{
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    // Picked for sign, size and rounding: 0.5 and 2.5 are exact ties at zero decimals, and -1e-12
    // keeps its minus sign even when it is rounded to zero.
    std::vector<double> values = {0.0,    -0.0,    0.0005,  0.0015, 2.5e-4, 46.0684, 1e21, -1e300,
                                  1.7976931348623157e308, 5e-324, 999.9995, 12.0115, 0.5, 1.5, 2.5, -2.5,
                                  999999999999.9995, 1e15, -1e-12};
    for (int n = 0; n < 20000; ++n) {
        values.push_back(std::uniform_real_distribution<double>(0.0, 5000.0)(random));
        // Halfway between two values of three decimals, and the doubles
        // next to it, where rounding the scaled value could go astray.
        const double tie = static_cast<double>(random() % 5000000) / 1000.0 + 0.0005;
        values.push_back(tie);
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(std::nextafter(tie, 1e9));
        values.push_back(-tie);
        // Random bits reach exponents that the uniform range above does not. Infinities and NaN
        // are left out, because there the writer and printf differ by design: null against inf or
        // nan.
        const uint64_t bits = random();
        double any = 0.0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) {
            values.push_back(any);
        }
    }
    for (double value : values) {
        for (int decimals : {0, 3, 9, 10, 20}) {
            std::string out;
            JsonWriter(out).Fixed(value, decimals);
            // The first call only measures, and the added 1 is for the terminating zero. A fixed
            // buffer would be risky: the largest double has 309 digits before the point, and up to
            // 20 decimals follow.
            std::vector<char> expected(std::snprintf(nullptr, 0, "%.*f", decimals, value) + 1);
            std::snprintf(expected.data(), expected.size(), "%.*f", decimals, value);
            ASSERT_EQ(out, expected.data()) << decimals;
        }
    }
    // The smallest long has no positive counterpart in its type, so code that negates first and
    // then writes digits would overflow on it.
    for (long value : {0L, -1L, 42L, std::numeric_limits<long>::min(), std::numeric_limits<long>::max()}) {
        std::string out;
        JsonWriter(out).Integer(value);
        EXPECT_EQ(out, std::to_string(value));
    }
}
