// SPDX-License-Identifier: BSD-3-Clause
#pragma once

namespace kelvane {

// The binding to bzip2's buffer-to-buffer calls, shared by every
// CompressedString. libbz2 is linked in, so binding cannot fail here. The
// loader and its failure text stay because hosts call it and check its
// result: a build that binds the library at run time changes this file only.

// Shown (OK button only) when the library cannot be bound.
extern const char* const kBzLoadFailedMessage;

// Compression: destination, its capacity in and the stream length out,
// source, source length, block size in 100 000 bytes, verbosity, work factor.
// Gives 0 on success, otherwise bzip2's (negative) error code.
using BzCompressEntry = int (*)(char*, unsigned int*, char*, unsigned int, int, int, int);
// Decompression: destination, its capacity in and the plain length out,
// source, source length, small, verbosity. 0 or bzip2's error code.
using BzDecompressEntry = int (*)(char*, unsigned int*, char*, unsigned int, int, int);

// Binds the library on first call and keeps it bound for the process: 0 when
// bound, -1 after showing kBzLoadFailedMessage when not (the next call tries
// again).
int loadBzLibrary();

// The bound entry points; null until loadBzLibrary has given 0.
BzCompressEntry bzCompressEntry();
BzDecompressEntry bzDecompressEntry();

}  // namespace kelvane
