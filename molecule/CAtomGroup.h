// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace kelvane {

// One functional group: a name, the colour it is drawn in, and its atom
// indices in the order they were added. A value type, copied member-wise.
struct CAtomGroup {
    // Name, colour (0x00BBGGRR) and atom indices.
    CString m_name;
    COLORREF m_color = 0;
    Array<int> m_atomIndices;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CAtomGroup;
#endif
