#include "app/draw/PngEncoder.h"

#include <cstring>
#include <new>

#include <QByteArray>
#include <QImage>
#include <libdeflate.h>

namespace {

// libdeflate's level 2 is its fastest on these pictures (level 1 takes a
// slower match finder) at nearly the size of its default level 6.
constexpr int kDeflateLevel = 2;

constexpr uint8_t kGreyscale = 0;
constexpr uint8_t kTruecolour = 2;
// The filter type byte that starts every row: none.
constexpr uint8_t kUnfiltered = 0;

void putBigEndian(uint8_t* to, uint32_t value)
{
    to[0] = static_cast<uint8_t>(value >> 24);
    to[1] = static_cast<uint8_t>(value >> 16);
    to[2] = static_cast<uint8_t>(value >> 8);
    to[3] = static_cast<uint8_t>(value);
}

// A chunk: its length, type and data, and the CRC of type and data.
void appendChunk(QByteArray& bytes, const char (&type)[5], const uint8_t* data, size_t size)
{
    uint8_t head[8];
    putBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uint8_t crc[4];
    putBigEndian(crc, libdeflate_crc32(libdeflate_crc32(0, head + 4, 4), data, size));
    bytes.append(reinterpret_cast<const char*>(head), sizeof head);
    bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bytes.append(reinterpret_cast<const char*>(crc), sizeof crc);
}

// The rows as greyscale samples behind their filter bytes; false, with
// rows unfinished, at the first pixel that is not grey.
bool greyRows(const QImage& image, uint8_t* rows)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        *rows++ = kUnfiltered;
        // Tested a row at a time, so the loop over its pixels stays simple
        // enough to vectorise.
        uint32_t colour = 0;
        for (int x = 0; x < width; ++x) {
            colour |= (pixels[x] ^ (pixels[x] >> 8)) & 0xFFFF;
            rows[x] = static_cast<uint8_t>(pixels[x]);
        }
        if (colour != 0) {
            return false;
        }
        rows += width;
    }
    return true;
}

void colourRows(const QImage& image, uint8_t* rows)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        *rows++ = kUnfiltered;
        for (int x = 0; x < width; ++x) {
            rows[0] = static_cast<uint8_t>(pixels[x] >> 16);
            rows[1] = static_cast<uint8_t>(pixels[x] >> 8);
            rows[2] = static_cast<uint8_t>(pixels[x]);
            rows += 3;
        }
    }
}

// Buffers are kept for the next picture, unless one as large as this is
// unlikely to come again.
void releaseIfLarge(std::vector<uint8_t>& buffer)
{
    constexpr size_t kKeptBytes = 16 << 20;
    if (buffer.capacity() > kKeptBytes) {
        std::vector<uint8_t>().swap(buffer);
    }
}

}  // namespace

void PngEncoder::FreeCompressor::operator()(libdeflate_compressor* compressor) const
{
    libdeflate_free_compressor(compressor);
}

PngEncoder::PngEncoder() = default;

PngEncoder::~PngEncoder() = default;

bool PngEncoder::Encode(const QImage& image, int dotsPerMeter, QByteArray& bytes)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32) {
        return false;
    }
    // Made on first use: a writer of SVG or PDF pictures never needs it.
    if (m_compressor == nullptr) {
        m_compressor.reset(libdeflate_alloc_compressor(kDeflateLevel));
        if (m_compressor == nullptr) {
            return false;
        }
    }
    const size_t width = static_cast<size_t>(image.width());
    const size_t height = static_cast<size_t>(image.height());
    try {
        // Room for the colour rows, which the grey ones fit in as well.
        m_rows.resize((3 * width + 1) * height);
        const bool grey = greyRows(image, m_rows.data());
        if (!grey) {
            colourRows(image, m_rows.data());
        }
        const size_t rowBytes = (grey ? width : 3 * width) + 1;
        m_deflated.resize(libdeflate_zlib_compress_bound(m_compressor.get(), rowBytes * height));
        const size_t deflated = libdeflate_zlib_compress(m_compressor.get(), m_rows.data(), rowBytes * height,
                                                         m_deflated.data(), m_deflated.size());
        if (deflated == 0) {
            return false;
        }

        static const char kSignature[] = "\x89PNG\r\n\x1a\n";
        bytes.append(kSignature, 8);
        uint8_t header[13];
        putBigEndian(header, static_cast<uint32_t>(width));
        putBigEndian(header + 4, static_cast<uint32_t>(height));
        header[8] = 8;
        header[9] = grey ? kGreyscale : kTruecolour;
        // Deflate, adaptive filtering (each row says its filter), no interlace.
        header[10] = 0;
        header[11] = 0;
        header[12] = 0;
        appendChunk(bytes, "IHDR", header, sizeof header);
        uint8_t resolution[9];
        putBigEndian(resolution, static_cast<uint32_t>(dotsPerMeter));
        putBigEndian(resolution + 4, static_cast<uint32_t>(dotsPerMeter));
        // The unit is the metre.
        resolution[8] = 1;
        appendChunk(bytes, "pHYs", resolution, sizeof resolution);
        appendChunk(bytes, "IDAT", m_deflated.data(), deflated);
        appendChunk(bytes, "IEND", header, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    releaseIfLarge(m_rows);
    releaseIfLarge(m_deflated);
    return true;
}
