// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/MessageBox.h"

namespace kelvane::fuzz {

// Messages would only flood the fuzzer's output; they are answered with OK.
inline void silenceMessages()
{
    SetMessageBoxHandler([](const CString&, UINT) { return IDOK; });
}

// An input split into a text and, from its last tailBytes, the arguments
// of the queries made on it. Inputs no longer than that are all text, and
// their arguments read as zeros.
struct TextAndArguments {
    TextAndArguments(const std::uint8_t* data, std::size_t size, std::size_t tailBytes)
        : textBytes(size > tailBytes ? size - tailBytes : size),
          text(reinterpret_cast<const char*>(data), static_cast<int>(textBytes)),
          arguments(data + textBytes, size - textBytes)
    {
    }

    std::size_t textBytes;
    CString text;
    FuzzedDataProvider arguments;
};

// A rectangle from four fuzzed coordinates, any int a host may pass.
inline CRect rectangle(FuzzedDataProvider& input)
{
    const int left = input.ConsumeIntegral<int>();
    const int top = input.ConsumeIntegral<int>();
    const int right = input.ConsumeIntegral<int>();
    const int bottom = input.ConsumeIntegral<int>();
    return CRect(left, top, right, bottom);
}

}  // namespace kelvane::fuzz
