// SPDX-License-Identifier: BSD-3-Clause
#pragma once

namespace kelvane {

// The printable armour of compressed text: each group of three bytes becomes
// four characters from '0' to 'o', six bits each, most significant first.

// Writes the 4 * (length / 3) characters of the whole groups of data to out;
// a trailing partial group is left out.
void encodeSixBit(const unsigned char* data, char* out, int length);

// Writes the 3 * (length / 4) bytes of the whole groups of text to out; a
// trailing partial group is left out. Characters outside '0'..'o' are not
// rejected: they give whatever the inverse formulas make of them.
void decodeSixBit(const char* text, unsigned char* out, int length);

}  // namespace kelvane
