// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "molecule/Bond.h"

// How bond types count toward an atom's valence. Internal to the chemistry
// subsystem.
namespace kelvane {

// Query bond types (5 single or double, 6 single or aromatic, 7 double or
// aromatic, 8 any) name no order; hydrogens assume a single bond.
inline bool isQueryBond(int type)
{
    return type >= 5 && type <= 8;
}

// The valence a bond of this type takes at each end, aromatic bonds taking
// aromaticShare: 1 while their Kekule form is sought, 1.5 (one and a half
// bonds) where a system has none.
inline double bondValence(int type, double aromaticShare)
{
    if (type == Bond::kAromatic) {
        return aromaticShare;
    }
    return isQueryBond(type) ? 1.0 : static_cast<double>(type);
}

}  // namespace kelvane
