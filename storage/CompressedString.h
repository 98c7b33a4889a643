// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// One text, plain or in the compressed printable form: the bzip2 stream of
// its bytes (block size 1), padded with 1 to 3 zero bytes to whole groups of
// three and armoured into '0'..'o' (four characters for three bytes, no line
// breaks). A text is compressed exactly when it begins with the 13 characters
// "@UYX<C51FBICF"; the form is read off the text, never stored beside it.
class KELVANE_API CompressedString {
public:
    // The longest plain text handled: decompression never produces more, and
    // compression refuses longer texts so that everything it makes reads back.
    static constexpr int kMaxPlainLength = 4 * 1024 * 1024;

    // An empty text; binds the compression library.
    CompressedString();
    // The given text. Neither form binds the library; the flag has no effect.
    CompressedString(const CString& text);  // NOLINT: implicit by design
    CompressedString(const CString& text, bool compressed);
    // Copy the other text; the moving forms copy too, leaving the source as it was.
    CompressedString(const CompressedString& other);
    CompressedString(CompressedString&& other);
    CompressedString& operator=(const CompressedString& other);
    CompressedString& operator=(CompressedString&& other);
    ~CompressedString();

    // Brings the text into compressed form: true when it is compressed
    // afterwards (also when it already was). On failure the text stays plain:
    // a bzip2 error, or a text longer than kMaxPlainLength (code -8), shows
    // "Error compressing:  <code>\n"; the empty text, whose stream has no
    // block and so no marker, just gives false.
    bool Compress();
    // Brings the text into plain form: true when it is plain afterwards (also
    // when it never was). A damaged or cut stream, or one that would give
    // more than kMaxPlainLength bytes (code -8), shows
    // "Error decompressing:  <code>\n" and leaves the text as it was.
    bool Decompress();
    // True when the text begins with the marker; never for 12 characters or fewer.
    bool IsCompressed() const;
    // out becomes up to length characters of the current text from start on,
    // clipped at its end. False, out untouched, for start outside the text or
    // a negative length.
    bool CopyFragment(CString& out, int start, int length) const;
    // Has no effect: the form is read off the text.
    void SetCompressed(bool compressed);

private:
    void SetBuffer(const CString& text);
    void SetBuffer(unsigned char* data, int length);
    // The two conversions; each does nothing while the library is unbound.
    void BZCompress();
    void BZDecompress();

    CString m_text;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CompressedString;
#endif
