#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QByteArray;
class QImage;
struct libdeflate_compressor;

// Lossless PNG of an opaque picture, fast: 8-bit greyscale when every pixel
// is grey (black drawings on white), RGB otherwise; rows unfiltered, which on
// line drawings is both the fastest and the smallest choice, and deflated in
// one piece. One encoder per thread; it keeps its compressor and buffers
// between pictures.
class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Appends the PNG of image (Format_RGB32, whose alpha is ignored) to
    // bytes, with its resolution in dots per metre; false when image is
    // empty or not Format_RGB32, or memory runs out.
    bool Encode(const QImage& image, int dotsPerMeter, QByteArray& bytes);

private:
    struct FreeCompressor {
        void operator()(libdeflate_compressor* compressor) const;
    };
    std::unique_ptr<libdeflate_compressor, FreeCompressor> m_compressor;
    std::vector<uint8_t> m_rows;
    std::vector<uint8_t> m_deflated;
};
