// SPDX-License-Identifier: BSD-3-Clause
// Stored text into CMolecule::ParseCompressedString, with both values of
// parse. The first byte picks the parse flag and how the rest becomes
// stored text: as it is (the dictionary's marker leads into the
// decompressor), armoured behind a bzip2 block header so that bzip2 itself
// sees the bytes, or compressed by the library, which must read it back.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "molecule/CMolecule.h"
#include "storage/CompressedString.h"
#include "storage/SixBitArmour.h"

// Internal to the library; reached by name here.
using kelvane::encodeSixBit;

namespace {

// A block size 1 stream header and the magic of its first block.
const char kBlockHeader[] = "BZh11AY&SY";

CString armoured(const std::uint8_t* data, std::size_t size)
{
    const std::size_t header = sizeof kBlockHeader - 1;
    std::vector<unsigned char> bytes(header + size + 3, 0);
    std::memcpy(bytes.data(), kBlockHeader, header);
    if (size > 0) {
        std::memcpy(bytes.data() + header, data, size);
    }
    const int groups = static_cast<int>((header + size + 2) / 3);
    std::vector<char> text(static_cast<std::size_t>(groups) * 4);
    encodeSixBit(bytes.data(), text.data(), groups * 3);
    return CString(text.data(), static_cast<int>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kelvane::fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool parse = (data[0] & 1) != 0;
    const int form = (data[0] >> 1) % 3;
    const CString rest(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    CMolecule molecule;
    if (form == 0) {
        molecule.ParseCompressedString(rest, parse);
    } else if (form == 1) {
        molecule.ParseCompressedString(armoured(data + 1, size - 1), parse);
    } else {
        molecule.ParseLines2(rest);
        const CString stored = molecule.GetCompressedMolfileString();
        CMolecule reader;
        reader.ParseCompressedString(stored, parse);
        if (!CompressedString(rest).IsCompressed() && reader.GetMolfileString() != rest) {
            __builtin_trap();  // the stored form did not give the text back
        }
    }
    molecule.GetCompressedMolfileString();
    return 0;
}
