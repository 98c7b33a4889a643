// SPDX-License-Identifier: BSD-3-Clause
#include "storage/BzLibrary.h"

#include <bzlib.h>

namespace kelvane {

// Hands out bzip2's two buffer calls through process-wide pointers: loadBzLibrary stores them on
// its first call, and both accessors give null until then.
const char* const kBzLoadFailedMessage = "Can't load libbz2.dll";

namespace {

// Process-wide and written once, on the host's user-interface thread.
int s_bzLoaded = 0;
BzCompressEntry s_bzCompress = nullptr;
BzDecompressEntry s_bzDecompress = nullptr;

}  // namespace

int loadBzLibrary()
{
    if (s_bzLoaded == 1) {
        return 0;
    }
    s_bzCompress = &BZ2_bzBuffToBuffCompress;
    s_bzDecompress = &BZ2_bzBuffToBuffDecompress;
    // Set last, after both pointers, because the accessors test only this flag.
    s_bzLoaded = 1;
    return 0;
}

BzCompressEntry bzCompressEntry()
{
    return s_bzLoaded == 1 ? s_bzCompress : nullptr;
}

BzDecompressEntry bzDecompressEntry()
{
    return s_bzLoaded == 1 ? s_bzDecompress : nullptr;
}

}  // namespace kelvane
