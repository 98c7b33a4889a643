// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// Molfile text to and from the compressed printable form a host stores.
class KELVANE_API MolfileStorage {
public:
    // The compressed form of text; a text that cannot be compressed (the
    // empty text, one above the size limit, a library error, the last two
    // with their message) comes back as it is.
    static CString Compress(const CString& text);
    // The plain form of a compressed text; plain text comes back as it is,
    // and so does a damaged form, with its message.
    static CString Decompress(const CString& text);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MolfileStorage;
#endif
