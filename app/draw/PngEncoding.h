// SPDX-License-Identifier: BSD-3-Clause
#pragma once

class QByteArray;
class QImage;
struct libdeflate_compressor;

// Drawn pictures as PNG bytes with the image's resolution, made for speed:
// 8-bit RGB (or grey when the picture holds no colour; transparency is not
// kept), rows unfiltered, compressed by libdeflate at its fastest level. On
// these mostly white pictures that costs a third of Qt's own PNG writer's
// time for files a little smaller. The encoder keeps its compressor's large
// tables between pictures; one per thread.
class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Appends the PNG to bytes; false when the data cannot be compressed.
    bool Encode(const QImage& image, QByteArray& bytes);

private:
    libdeflate_compressor* m_compressor;
};
