// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// One bond, read from one line of the molfile's bond block. Its ends are atom
// numbers (1-based); the atom index is the number minus 1.
class KELVANE_API Bond {
public:
    // The bond type of an aromatic bond: its second electron pair is shared
    // over the ring.
    static constexpr int kAromatic = 4;

    // A bond between no atoms yet; copies take every field.
    Bond() = default;
    Bond(const Bond&) = default;
    Bond& operator=(const Bond&) = default;

    // The bond's ends, atom numbers from 1 as in the molfile.
    int GetAtom1() const { return m_atom1; }
    int GetAtom2() const { return m_atom2; }
    // The bond type number as read: 1 single, 2 double, 3 triple, 4 aromatic.
    int GetOrder() const { return m_order; }
    // The stereo field as read: for a single bond 1 wedge, 4 either, 6 hash
    // (seen from the first atom); for a double bond 3 either (cis or trans
    // unknown); 0 none.
    int GetStereo() const { return m_stereo; }

    // Reads columns 1-3, 4-6, 7-9 and the stereo field 10-12; false (bond
    // unchanged) for a line shorter than 9 characters.
    bool Parse(const CString& line);

    // The fields as read, which the molecule writes directly.
    int m_atom1 = -1;
    int m_atom2 = -1;
    int m_order = 1;
    int m_stereo = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::Bond;
#endif
