// SPDX-License-Identifier: BSD-3-Clause
#include "storage/CompressedString.h"

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/MessageBox.h"
#include "storage/BzLibrary.h"
#include "storage/SixBitArmour.h"

namespace kelvane {

namespace {

constexpr char kMarker[] = "@UYX<C51FBICF";
constexpr int kMarkerLength = sizeof(kMarker) - 1;

// bzip2's parameters of the stored form: 100 000-byte blocks, quiet, default work factor.
constexpr int kBlockSize100k = 1;
constexpr int kVerbosity = 0;
constexpr int kWorkFactor = 0;
constexpr int kSmall = 0;
// The room the stored form allows a stream beyond its input; bzip2 needs
// about 1% + 600 bytes, so highly incompressible text over ~100 KB fails.
constexpr unsigned int kStreamSlack = 1024;

bool beginsWithMarker(const char* text, int length)
{
    return length >= kMarkerLength && std::memcmp(text, kMarker, kMarkerLength) == 0;
}

void reportResult(const char* format, int result)
{
    CString message;
    message.Format(format, result);
    AfxMessageBox(message, MB_OK);
}

}  // namespace

CompressedString::CompressedString()
{
    loadBzLibrary();
}

CompressedString::CompressedString(const CString& text) : m_text(text) {}

CompressedString::CompressedString(const CString& text, bool) : m_text(text) {}

CompressedString::CompressedString(const CompressedString& other) : m_text(other.m_text) {}

CompressedString::CompressedString(CompressedString&& other) : m_text(other.m_text) {}

CompressedString& CompressedString::operator=(const CompressedString& other)
{
    SetBuffer(other.m_text);
    return *this;
}

CompressedString& CompressedString::operator=(CompressedString&& other)
{
    SetBuffer(other.m_text);
    return *this;
}

CompressedString::~CompressedString() = default;

bool CompressedString::Compress()
{
    if (IsCompressed()) {
        return true;
    }
    loadBzLibrary();
    BZCompress();
    return IsCompressed();
}

bool CompressedString::Decompress()
{
    if (!IsCompressed()) {
        return true;
    }
    loadBzLibrary();
    BZDecompress();
    return !IsCompressed();
}

bool CompressedString::IsCompressed() const
{
    return beginsWithMarker(m_text.GetString(), m_text.GetLength());
}

bool CompressedString::CopyFragment(CString& out, int start, int length) const
{
    const int n = m_text.GetLength();
    if (start < 0 || start >= n || length < 0) {
        return false;
    }
    // In 64 bits: start + length may pass INT_MAX.
    const long long end = std::min<long long>(static_cast<long long>(start) + length, n);
    out = m_text.Mid(start, static_cast<int>(end - start));
    return true;
}

void CompressedString::SetCompressed(bool) {}

void CompressedString::SetBuffer(const CString& text)
{
    m_text = text;
}

void CompressedString::SetBuffer(unsigned char* data, int length)
{
    m_text = CString(reinterpret_cast<const char*>(data), length);
}

void CompressedString::BZCompress()
{
    const BzCompressEntry compress = bzCompressEntry();
    if (!compress) {
        return;
    }
    const unsigned int n = static_cast<unsigned int>(m_text.GetLength());
    if (n > static_cast<unsigned int>(kMaxPlainLength)) {
        // Its stream would not read back; report it as a stream too large to hold.
        reportResult("Error compressing:  %d\n", BZ_OUTBUFF_FULL);
        return;
    }
    unsigned int streamLength = n + kStreamSlack;
    // Three more bytes than the call may fill: room for the zero padding.
    std::unique_ptr<unsigned char[]> stream(new unsigned char[streamLength + 3]);
    // bzip2 only reads its source, so the text's own bytes serve as it.
    char* source = const_cast<char*>(m_text.GetString());
    const int result = compress(reinterpret_cast<char*>(stream.get()), &streamLength, source, n, kBlockSize100k,
                                kVerbosity, kWorkFactor);
    if (result != BZ_OK) {
        reportResult("Error compressing:  %d\n", result);
        return;
    }
    // 1 to 3 zero bytes, never 0: stored strings of other programs carry the same.
    const unsigned int paddedLength = (streamLength / 3 + 1) * 3;
    std::fill(stream.get() + streamLength, stream.get() + paddedLength, 0);
    const int armouredLength = static_cast<int>(paddedLength / 3 * 4);
    std::unique_ptr<char[]> armoured(new char[armouredLength]);
    encodeSixBit(stream.get(), armoured.get(), static_cast<int>(paddedLength));
    // The empty text's stream has no block and so no marker; it stays plain.
    if (!beginsWithMarker(armoured.get(), armouredLength)) {
        return;
    }
    SetBuffer(reinterpret_cast<unsigned char*>(armoured.get()), armouredLength);
}

void CompressedString::BZDecompress()
{
    const BzDecompressEntry decompress = bzDecompressEntry();
    if (!decompress || m_text.IsEmpty()) {
        return;
    }
    const int groups = m_text.GetLength() / 4;
    const unsigned int streamLength = static_cast<unsigned int>(groups) * 3;
    std::unique_ptr<unsigned char[]> stream(new unsigned char[streamLength]);
    // The pad bytes go along; bzip2 ignores what follows its end-of-stream mark.
    decodeSixBit(m_text.GetString(), stream.get(), groups * 4);

    // Ten times the stream, doubled while the output does not fit, but never
    // past kMaxPlainLength: a few hundred hostile characters could otherwise
    // demand gigabytes. At least 1, so that the doubling always grows.
    const size_t limit = kMaxPlainLength;
    size_t capacity = std::clamp<size_t>(size_t{10} * streamLength, 1, limit);
    std::unique_ptr<char[]> plain;
    unsigned int plainLength = 0;
    int result = BZ_OUTBUFF_FULL;
    for (;;) {
        plain.reset();
        plain.reset(new char[capacity]);
        plainLength = static_cast<unsigned int>(capacity);
        result = decompress(plain.get(), &plainLength, reinterpret_cast<char*>(stream.get()), streamLength, kSmall,
                            kVerbosity);
        if (result != BZ_OUTBUFF_FULL || capacity == limit) {
            break;
        }
        capacity = std::min(capacity * 2, limit);
    }
    if (result != BZ_OK) {
        reportResult("Error decompressing:  %d\n", result);
        return;
    }
    SetBuffer(reinterpret_cast<unsigned char*>(plain.get()), static_cast<int>(plainLength));
}

}  // namespace kelvane
