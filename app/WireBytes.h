// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Numbers and texts laid end to end in a byte string, for a process forked
// from this one: the same program on the same machine reads them, so
// numbers go in the machine's own byte order.
namespace wire_bytes {

void PutNumber(std::string& bytes, uint64_t value);
void PutText(std::string& bytes, const char* text, size_t size);
inline void PutText(std::string& bytes, const std::string& text)
{
    PutText(bytes, text.data(), text.size());
}
// Read from bytes at at, which moves past what was read; false, with at
// unchanged, when the bytes end first.
bool GetNumber(const std::string& bytes, size_t& at, uint64_t& value);
bool GetText(const std::string& bytes, size_t& at, std::string& text);

}  // namespace wire_bytes
