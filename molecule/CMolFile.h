// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// One piece of molfile text, answering questions by line and column and
// about its "M  CHG" and "M  RAD" property lines. Lines end in CR LF and are
// counted from 1, like columns.
class KELVANE_API CMolFile {
public:
    // An empty text; copies take the whole text.
    CMolFile() = default;
    CMolFile(const CMolFile& other);
    CMolFile& operator=(const CMolFile& other);
    virtual ~CMolFile() = default;

    // Keeps a copy of text. Always 1.
    int SetBuffer(const CString& text);
    // Replaces the text with the whole file at path: 1, or 0 with no text
    // held when the file cannot be read or is 2 GiB or larger.
    int Load(CString path);

    // The length characters from column of line, running on past the line's
    // end into the following text and stopping at the end of the text.
    // Empty for a missing line, a column below 1 or a negative length; a
    // line below 1 reads line 1.
    CString GetSubString(int line, int column, int length);

    // Entry count of the first "M  CHG" (respectively "M  RAD") line; 0 when
    // there is none.
    int GetNumChargedAtoms();
    int GetNumRadicals();
    // Entry number entry (from 1) of the first "M  CHG" (respectively
    // "M  RAD") line: stores the value in *value and returns the atom number;
    // 0 with *value untouched when there is no such line.
    int GetMCHGInfo(int entry, int* value);
    int GetMRADInfo(int entry, int* value);

    // The text held; empty when there is none.
    CString GetText() const;

private:
    // Replaces the text with a copy of length bytes and a zero byte.
    void assign(const char* bytes, int length);
    void release();

    // The text and one zero byte after it; null while no text is held.
    // A new text reuses the buffer when it fits.
    std::unique_ptr<char[]> m_buffer;
    int m_length = 0;
    size_t m_capacity = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CMolFile;
#endif
