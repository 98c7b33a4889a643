// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/WinTypes.h"

// Integer arithmetic of drawing positions that is defined for every input:
// truncation of a scaled coordinate, and sums held to the range of LONG.
namespace kelvane {

// Truncation toward zero to a 32-bit int, saturating at the ends of the
// range; NaN gives 0.
inline int truncToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// A 64-bit sum of drawing positions held to the range of LONG, so that
// offsets from positions near the ends of the range (an extreme host
// rectangle) stay defined.
inline LONG saturateToLong(std::int64_t value)
{
    if (value > std::numeric_limits<LONG>::max()) {
        return std::numeric_limits<LONG>::max();
    }
    if (value < std::numeric_limits<LONG>::min()) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(value);
}

// The nearest LONG, saturating at the ends of the range; NaN gives 0.
inline LONG roundToLong(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return saturateToLong(static_cast<std::int64_t>(std::llround(std::fmax(-4.0e18, std::fmin(value, 4.0e18)))));
}

// value + delta, saturated.
inline LONG offsetLong(LONG value, std::int64_t delta)
{
    return saturateToLong(static_cast<std::int64_t>(value) + delta);
}

}  // namespace kelvane
