// SPDX-License-Identifier: BSD-3-Clause
#include "storage/MolfileStorage.h"

#include <climits>

#include "storage/CompressedString.h"

namespace kelvane {

namespace {

// The whole text of storage: CopyFragment clips the length at the end, and
// leaves text empty when there is nothing to copy.
CString wholeText(const CompressedString& storage)
{
    CString text;
    storage.CopyFragment(text, 0, INT_MAX);
    return text;
}

}  // namespace

CString MolfileStorage::Compress(const CString& text)
{
    CompressedString storage(text);
    storage.Compress();
    return wholeText(storage);
}

CString MolfileStorage::Decompress(const CString& text)
{
    CompressedString storage(text);
    storage.Decompress();
    return wholeText(storage);
}

}  // namespace kelvane
