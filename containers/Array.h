// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "platform/MessageBox.h"

namespace kelvane {

// A growable block of elements. Growth is linear, m_growBy (10) slots at a
// time; slots past the count hold empty (value-initialised) elements.
// operator[] is the only element access and reports every access outside
// 0 .. count - 1 with "Attempted to access array member out-of-bounds".
template <class T>
class Array {
public:
    Array() = default;
    // Reserves n empty slots; a count of 0 or below reserves nothing.
    explicit Array(int n) { Grow(n); }
    Array(const Array& other) { copyFrom(other, other.m_capacity); }
    Array& operator=(const Array& other)
    {
        if (this != &other) {
            copyFrom(other, other.m_count);
        }
        return *this;
    }
    // Takes other's block, leaving it empty; as a copy would, it keeps the
    // count, the capacity and the growth step.
    Array(Array&& other) noexcept { takeFrom(other); }
    Array& operator=(Array&& other) noexcept
    {
        if (this != &other) {
            takeFrom(other);
        }
        return *this;
    }
    ~Array() = default;

    // The number of elements.
    int GetSize() const { return m_count; }

    // Element i. Outside the range, after the report, a spare element of
    // this array that is reset to empty on each such access.
    T& operator[](int i)
    {
        if (i < 0 || i >= m_count) {
            return strayAccess();
        }
        return m_data[i];
    }
    const T& operator[](int i) const
    {
        if (i < 0 || i >= m_count) {
            return strayAccess();
        }
        return m_data[i];
    }

    // Appends a copy of value, growing the block by m_growBy when it is full.
    void Add(const T& value)
    {
        if (m_count < m_capacity) {
            m_data[m_count++] = value;
            return;
        }
        // value may be an element of this array, which growing moves away.
        T copy(value);
        Grow(m_growBy);
        m_data[m_count++] = std::move(copy);
    }
    // Appends value by moving it in, the same growth as above.
    void Add(T&& value)
    {
        if (m_count == m_capacity) {
            T kept(std::move(value));
            Grow(m_growBy);
            m_data[m_count++] = std::move(kept);
            return;
        }
        m_data[m_count++] = std::move(value);
    }

    // Adds every element of other, first to last; other's count is taken
    // at the start, so appending an array to itself doubles it.
    void Append(const Array& other)
    {
        const int n = other.m_count;
        for (int i = 0; i < n; ++i) {
            T value = other[i];
            Add(value);
        }
    }

    // Enlarges the block by n empty slots; the count stays. n <= 0 does nothing.
    // A capacity beyond the int range fails like an allocation.
    void Grow(int n)
    {
        if (n <= 0) {
            return;
        }
        if (n > std::numeric_limits<int>::max() - m_capacity) {
            throw std::bad_array_new_length();
        }
        std::unique_ptr<T[]> block(new T[static_cast<size_t>(m_capacity) + n]());
        for (int i = 0; i < m_capacity; ++i) {
            block[i] = std::move(m_data[i]);
        }
        m_data = std::move(block);
        m_capacity += n;
    }

    // Removes element i and closes the gap; an index out of range does nothing.
    void RemoveAt(int i)
    {
        if (i < 0 || i >= m_count) {
            return;
        }
        for (int j = i; j + 1 < m_count; ++j) {
            m_data[j] = std::move(m_data[j + 1]);
        }
        m_data[--m_count] = T();
    }

    // Empties every slot; the block and its capacity stay.
    void RemoveAll()
    {
        for (int i = 0; i < m_count; ++i) {
            m_data[i] = T();
        }
        m_count = 0;
    }

    // Sorts the elements in place, ascending or descending.
    void Sort(bool ascending) { sortRange(0, m_count - 1, ascending); }

private:
    T& strayAccess() const
    {
        AfxMessageBox("Attempted to access array member out-of-bounds");
        m_spare = T();
        return m_spare;
    }

    void copyFrom(const Array& other, int elementsToCopy)
    {
        std::unique_ptr<T[]> block;
        if (other.m_capacity > 0) {
            block.reset(new T[static_cast<size_t>(other.m_capacity)]());
        }
        for (int i = 0; i < elementsToCopy; ++i) {
            block[i] = other.m_data[i];
        }
        m_data = std::move(block);
        m_capacity = other.m_capacity;
        m_growBy = other.m_growBy;
        m_count = other.m_count;
    }

    void takeFrom(Array& other)
    {
        m_data = std::move(other.m_data);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_growBy = other.m_growBy;
        m_count = std::exchange(other.m_count, 0);
    }

    static bool before(const T& a, const T& b, bool ascending) { return ascending ? a < b : b < a; }

    // Quicksort with the last element as pivot. It recurses into the smaller
    // part and loops over the larger, so the stack stays logarithmic even on
    // sorted input.
    void sortRange(int lo, int hi, bool ascending)
    {
        while (lo < hi) {
            int pivotAt = partition(lo, hi, ascending);
            if (pivotAt - lo < hi - pivotAt) {
                sortRange(lo, pivotAt - 1, ascending);
                lo = pivotAt + 1;
            } else {
                sortRange(pivotAt + 1, hi, ascending);
                hi = pivotAt - 1;
            }
        }
    }

    int partition(int lo, int hi, bool ascending)
    {
        const T pivot = m_data[hi];
        int i = lo - 1;
        int j = hi;
        for (;;) {
            while (i < hi && before(m_data[++i], pivot, ascending)) {
            }
            while (j > lo && before(pivot, m_data[--j], ascending)) {
            }
            if (i >= j) {
                break;
            }
            std::swap(m_data[i], m_data[j]);
        }
        std::swap(m_data[i], m_data[hi]);
        return i;
    }

    std::unique_ptr<T[]> m_data;
    int m_capacity = 0;
    int m_growBy = 10;
    int m_count = 0;
    mutable T m_spare{};

    template <class>
    friend class ArrayInspector;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::Array;
#endif
