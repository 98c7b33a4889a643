// SPDX-License-Identifier: BSD-3-Clause
#include "app/WireBytes.h"

#include <cstring>

namespace wire_bytes {

void PutNumber(std::string& bytes, uint64_t value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& bytes, const char* text, size_t size)
{
    // The length goes first, so the text may hold any bytes, nulls included: "abc" takes 8 + 3 =
    // 11 bytes.
    PutNumber(bytes, size);
    bytes.append(text, size);
}

bool GetNumber(const std::string& bytes, size_t& at, uint64_t& value)
{
    // Testing at first keeps the unsigned subtraction from wrapping round.
    if (at > bytes.size() || bytes.size() - at < sizeof value) {
        return false;
    }
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

bool GetText(const std::string& bytes, size_t& at, std::string& text)
{
    size_t from = at;
    uint64_t size = 0;
    // The size is compared with what remains, since adding a damaged huge size to from could
    // overflow. Only from has moved so far, so a failure leaves at alone.
    if (!GetNumber(bytes, from, size) || size > bytes.size() - from) {
        return false;
    }
    text.assign(bytes, from, size);
    at = from + size;
    return true;
}

}  // namespace wire_bytes
