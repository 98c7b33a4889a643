// SPDX-License-Identifier: BSD-3-Clause
#include "storage/SixBitArmour.h"

namespace kelvane {

namespace {

constexpr unsigned char kFirst = '0';

// The six-bit value a character stands for, as an 8-bit unsigned difference.
inline unsigned int sixBits(char ch)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(ch) - kFirst);
}

}  // namespace

void encodeSixBit(const unsigned char* data, char* out, int length)
{
    // Pointers, not a group index: 4 * groups would overflow int near the top.
    for (const unsigned char* end = data + (length > 0 ? length / 3 * 3 : 0); data != end; data += 3) {
        const unsigned int x = data[0], y = data[1], z = data[2];
        *out++ = static_cast<char>(kFirst + (x >> 2));
        *out++ = static_cast<char>(kFirst + (((x & 3u) << 4) | (y >> 4)));
        *out++ = static_cast<char>(kFirst + (((y & 15u) << 2) | (z >> 6)));
        *out++ = static_cast<char>(kFirst + (z & 63u));
    }
}

void decodeSixBit(const char* text, unsigned char* out, int length)
{
    for (const char* end = text + (length > 0 ? length / 4 * 4 : 0); text != end; text += 4) {
        const unsigned int p = sixBits(text[0]), q = sixBits(text[1]);
        const unsigned int r = sixBits(text[2]), s = sixBits(text[3]);
        *out++ = static_cast<unsigned char>((p << 2) | (q >> 4));
        *out++ = static_cast<unsigned char>((q << 4) | (r >> 2));
        *out++ = static_cast<unsigned char>((r << 6) | s);
    }
}

}  // namespace kelvane
