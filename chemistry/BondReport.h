// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// A flat report of a molecule's bonds, one element per bond in each array.
class KELVANE_API BondReport {
public:
    // The user numbers and symbols of both ends and the bond order; an end
    // that names no atom reports 0 and an empty symbol. False, arrays
    // untouched, without bonds.
    static bool GetBondInfo(MoleculeView molecule, Array<long>& userNumbers1, Array<long>& userNumbers2,
                            Array<CString>& symbols1, Array<CString>& symbols2, Array<char>& orders);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::BondReport;
#endif
