// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "chemistry/PeriodicTable.h"
#include "platform/CString.h"

namespace kelvane {

// PeriodicTable's rows by symbol, looked up where they are asked for: the
// library asks for an atom's element several times while it reads and
// computes, and a call into the table for each showed. Internal to the
// library; PeriodicTable's own operations answer the same.
class ElementIndex {
public:
    // The row of symbol, or null: the symbol as written, case and all.
    static const PeriodicTable::Element* Find(const CString& symbol)
    {
        const int length = symbol.GetLength();
        if (length < 1 || length > 2) {
            return nullptr;
        }
        // The bytes end in a zero byte, so a one-letter symbol reads 0 second.
        const char* bytes = symbol.GetString();
        const char first = bytes[0];
        const char second = bytes[1];
        if (first < 'A' || first > 'Z' || (length == 2 && (second < 'a' || second > 'z'))) {
            return nullptr;
        }
        const int row = instance().m_rows[first - 'A'][length == 2 ? second - 'a' + 1 : 0];
        return row >= 0 ? &PeriodicTable::s_elements[row] : nullptr;
    }

    // As PeriodicTable's operations of the same names: 0, 0.0 and 0 for a
    // symbol without a row.
    static int AtomicNumber(const CString& symbol)
    {
        const PeriodicTable::Element* element = Find(symbol);
        return element ? element->atomicNumber : 0;
    }
    static double AtomicWeight(const CString& symbol)
    {
        const PeriodicTable::Element* element = Find(symbol);
        return element ? element->atomicWeight : 0.0;
    }
    static int Valence(const CString& symbol)
    {
        const PeriodicTable::Element* element = Find(symbol);
        return element ? element->valence : 0;
    }

private:
    // Every symbol is an upper-case letter, optionally followed by a
    // lower-case one, so two letters address the row directly.
    ElementIndex()
    {
        for (auto& rows : m_rows) {
            for (signed char& row : rows) {
                row = -1;
            }
        }
        for (int row = 0; row < PeriodicTable::s_elementCount; ++row) {
            const char* symbol = PeriodicTable::s_elements[row].symbol;
            m_rows[symbol[0] - 'A'][symbol[1] ? symbol[1] - 'a' + 1 : 0] = static_cast<signed char>(row);
        }
    }

    // Filled once by the first caller on any thread (a function-local
    // static is initialised exactly once) and only read afterwards, so no
    // caller ever sees it incomplete.
    static const ElementIndex& instance()
    {
        static const ElementIndex s_index;
        return s_index;
    }

    signed char m_rows[26][27];
};

}  // namespace kelvane
