// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"

namespace kelvane {

// Isotopes of the elements of the periodic table: the mass number of each
// element's most abundant isotope, and the atomic masses of the common
// stable isotopes and of the usual labelling ones. Fixed data; every
// operation is class-level and safe to call from any thread.
class KELVANE_API IsotopeMasses {
public:
    struct Isotope {
        int atomicNumber;
        int massNumber;
        // Atomic mass in u.
        double mass;
    };

    // The mass number of the element's most abundant isotope (of its
    // longest-lived one where it has no stable isotope); 0 for an atomic
    // number the periodic table has no row for.
    static int GetMostAbundantMassNumber(int atomicNumber);
    // The atomic mass in u of the isotope; for one the table does not hold,
    // its mass number (within about 0.1 u of the mass for these elements);
    // 0.0 for an atomic number without a row or a mass number below 1.
    static double GetMass(int atomicNumber, int massNumber);

    // The isotopes held, in ascending atomic number, then mass number.
    static const int s_isotopeCount;
    static const Isotope s_isotopes[];
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::IsotopeMasses;
#endif
