#pragma once

#include <cstdint>
#include <limits>

#include "platform/WinTypes.h"

namespace kelvane {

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

// value + delta, saturated.
inline LONG offsetLong(LONG value, std::int64_t delta)
{
    return saturateToLong(static_cast<std::int64_t>(value) + delta);
}

}  // namespace kelvane
