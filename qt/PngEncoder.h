// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

#include "platform/Api.h"

class QByteArray;
class QImage;

namespace kelvane {

// Pictures as PNG bytes with the image's resolution, made for speed and
// lossless: 8-bit RGB, or grey when no pixel has colour (transparency is not
// kept), rows unfiltered, deflated by ISA-L at level 0. An image gives the same
// bytes on every run.
// The encoder keeps its compressor's state and its buffers between pictures,
// so that a picture costs no large allocation; one encoder per thread.
class KELVANE_API PngEncoder {
public:
    // An encoder with no picture yet; its buffers are made by the first.
    PngEncoder();
    // Frees the compressor's state and the buffers.
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Appends the PNG file of image to bytes; false, with bytes as they
    // were, for a null image or when the data cannot be compressed.
    bool Encode(const QImage& image, QByteArray& bytes);

private:
    struct Buffers;
    std::unique_ptr<Buffers> m_buffers;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::PngEncoder;
#endif
