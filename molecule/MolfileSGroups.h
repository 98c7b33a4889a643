// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "platform/Api.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace kelvane {

// One functional group as a molfile carries it: a data S-group (DAT) whose
// field is kGroupField and whose value holds the method id, the method's
// name, the group's name and its colour.
struct MolfileGroup {
    // The method's id and name, the group's name and colour (0x00BBGGRR).
    long method = 0;
    CString methodName;
    CString name;
    COLORREF color = 0;
    // 0-based atom indices, in stored order.
    std::vector<int> atoms;
};

// An S-group of any other kind or field, as a host may show it.
struct MolfileSGroup {
    // Its number in the molfile (1 .. 999).
    int index = 0;
    // The type of its "M  STY" entry: "SUP", "SRU", "DAT", ...
    CString type;
    // 0-based atom indices, in the order of its "M  SAL" lines.
    std::vector<int> atoms;
};

// What Read finds in a molfile's S-group lines.
struct MolfileSGroupReading {
    // The groups of the data S-groups kelvane writes, in stored order.
    std::vector<MolfileGroup> groups;
    // The user number of each atom, by atom index; empty when the text
    // carries none.
    std::vector<int> userNumbers;
    std::vector<MolfileSGroup> others;
    // One message per bad line, naming the line ("line 12 (M  SAL): ...").
    std::vector<CString> errors;
};

// The library's methods, groups and user numbers as V2000 data S-groups,
// written into molfile text and read back from it. Other programs see them
// as ordinary data S-groups and keep them; the S-groups of other programs
// are kept byte for byte.
//
// A value is written as fields joined by '|'. In a field, '%', '|', control
// bytes, bytes from 0x7F up and a blank that would stand at a line's edge or
// next to another blank are written %XX, so that no reader's trimming
// changes a name and no two blanks in a name can spell a property line's
// prefix. A value longer than one line continues on "M  SCD" lines.
class KELVANE_API MolfileSGroups {
public:
    // The data field names the library writes and reads.
    static const char kGroupField[];
    static const char kNumberField[];

    // The text with the groups (and, unless userNumbers is empty, the user
    // number of every atom by atom index) as data S-groups, inserted before
    // "M  END" (added when missing) under numbers after the text's own, and
    // the counts line's S-group count set. Data S-groups of the library's
    // fields that the text already had are replaced; every other line stays
    // as it was, "M  STY" lines that listed library S-groups among others
    // keeping the others' entries as written. Atom indices outside the atom
    // list are left out, and S-groups past number 999 are not written. A
    // text without a connection table, or nothing to add or replace, comes
    // back unchanged.
    static CString Write(const CString& text, const std::vector<MolfileGroup>& groups,
                         const std::vector<int>& userNumbers);

    // The S-groups of the connection table (lines up to "M  END"). A bad
    // line gives a message naming it; a library S-group with a bad line is
    // left out, everything else is still read.
    static MolfileSGroupReading Read(const CString& text);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MolfileGroup;
using kelvane::MolfileSGroup;
using kelvane::MolfileSGroupReading;
using kelvane::MolfileSGroups;
#endif
