// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Hash.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// The element data the molecule model needs: atomic number, atomic weight
// and default valence by element symbol. Fixed data; every operation is
// class-level and safe to call from any thread.
//
// Symbols match exactly as written: case matters and nothing is trimmed.
// A symbol without a row gives 0, 0.0 and 0.
class KELVANE_API PeriodicTable {
public:
    // One row of the table.
    struct Element {
        // Atomic number, English name, symbol and atomic weight (four
        // significant figures).
        int atomicNumber;
        const char* name;
        const char* symbol;
        double atomicWeight;
        // Bonds the element forms when nothing else is known; 0 for noble gases.
        int valence;
    };

    virtual ~PeriodicTable() = default;

    // The symbol's atomic number, atomic weight and bonds when nothing else
    // is known.
    static int GetAtomicNumber(const CString& symbol);
    static double GetAtomicWeight(const CString& symbol);
    static int GetValence(const CString& symbol);
    // Sum of atomic weight x count in ascending symbol order; symbols without
    // a row add nothing. 0.0 for no counts.
    static double GetWeight(const Hash<CString, int>& counts);

    // The rows in ascending atomic number (1-60, 62-83, 86, 90-94).
    static constexpr int s_elementCount = 88;
    static const Element s_elements[s_elementCount];

private:
    // The row of symbol, or null.
    static const Element* find(const CString& symbol);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::PeriodicTable;
#endif
