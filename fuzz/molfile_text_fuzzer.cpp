// SPDX-License-Identifier: BSD-3-Clause
// CMolFile over arbitrary text: column cuts with fuzzed line, column and
// length, and the property-line queries with fuzzed entries, taken from the
// end of the input.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "molecule/CMolFile.h"

namespace {

const int kCuts = 3;

// A cut is never longer than asked and is always a piece of the text.
void checkCut(const CString& text, const CString& cut, int length)
{
    if (cut.IsEmpty()) {
        return;
    }
    const std::string_view all(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    const std::string_view piece(cut.GetString(), static_cast<std::size_t>(cut.GetLength()));
    if (length < cut.GetLength() || all.find(piece) == std::string_view::npos) {
        __builtin_trap();
    }
}

void query(CMolFile& file, const CString& text, FuzzedDataProvider& arguments)
{
    for (int i = 0; i < kCuts; ++i) {
        const int line = arguments.ConsumeIntegral<int>();
        const int column = arguments.ConsumeIntegral<int>();
        const int length = arguments.ConsumeIntegral<int>();
        checkCut(text, file.GetSubString(line, column, length), length);
    }
    const int chargeEntry = arguments.ConsumeIntegral<int>();
    const int radicalEntry = arguments.ConsumeIntegral<int>();
    file.GetNumChargedAtoms();
    file.GetNumRadicals();
    int value = 0;
    file.GetMCHGInfo(chargeEntry, &value);
    file.GetMRADInfo(radicalEntry, &value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvane::fuzz::TextAndArguments input(data, size, kCuts * 3 * 4 + 2 * 4);
    CMolFile file;
    file.SetBuffer(input.text);
    query(file, input.text, input.arguments);
    CMolFile copy(file);
    copy = file;
    if (copy.GetText() != input.text) {
        __builtin_trap();
    }
    return 0;
}
