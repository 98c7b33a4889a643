// SPDX-License-Identifier: BSD-3-Clause
#include "app/draw/PngEncoding.h"

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <libdeflate.h>

namespace {

// libdeflate's fastest level: on these mostly white pictures a PNG costs
// 30 % fewer instructions than at level 2 for files 2 % larger.
constexpr int kCompressionLevel = 1;

// Shifting picks the bytes by value, so the order is the same on any host: 300 becomes 0, 0, 1,
// 44.
void appendBigEndian(QByteArray& bytes, std::uint32_t value)
{
    const char word[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                          static_cast<char>(value >> 8), static_cast<char>(value)};
    bytes.append(word, 4);
}

// One chunk: its length, type and data, then the CRC of type and data.
void appendChunk(QByteArray& bytes, const char (&type)[5], const unsigned char* data, size_t length)
{
    appendBigEndian(bytes, static_cast<std::uint32_t>(length));
    // An offset, not a pointer, since the appends below may move the buffer.
    const qsizetype start = bytes.size();
    bytes.append(type, 4);
    bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    const auto* checked = reinterpret_cast<const unsigned char*>(bytes.constData() + start);
    // Type and data now lie side by side in bytes, so one pass covers both; the 4 is the type,
    // which the length field leaves out. An empty chunk gets the CRC of its type alone.
    appendBigEndian(bytes, libdeflate_crc32(0, checked, length + 4));
}

// Writes into a fixed header field, where appendBigEndian grows the output; at needs room for four
// bytes.
void putBigEndian(unsigned char* at, std::uint32_t value)
{
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// Stops at the first pixel whose red, green and blue differ, so a coloured picture is usually
// settled early, while a grey one is read to the end. Alpha plays no part.
bool isGrey(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qRed(pixel[x]) != qGreen(pixel[x]) || qGreen(pixel[x]) != qBlue(pixel[x])) {
                return false;
            }
        }
    }
    return true;
}

// The rows as PNG's image data before compression: each row a filter byte
// (0, none) and its samples.
std::vector<unsigned char> scanlines(const QImage& image, bool grey)
{
    const int width = image.width();
    const size_t channels = grey ? 1 : 3;
    // Each row takes one filter byte plus its samples: 3 by 2 pixels need 2 * (1 + 3) = 8 bytes in
    // grey and 2 * (1 + 9) = 20 in RGB. The loop below fills exactly this many.
    std::vector<unsigned char> rows(static_cast<size_t>(image.height()) * (1 + channels * width));
    unsigned char* out = rows.data();
    for (int y = 0; y < image.height(); ++y) {
        *out++ = 0;
        // Rows are fetched one by one because QImage may pad them; reading them as QRgb needs a
        // 32-bit format, which Encode sees to.
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (grey) {
                *out++ = static_cast<unsigned char>(qRed(pixel[x]));
            } else {
                // PNG wants the samples in the order red, green, blue, whatever the byte order of
                // QRgb in memory.
                out[0] = static_cast<unsigned char>(qRed(pixel[x]));
                out[1] = static_cast<unsigned char>(qGreen(pixel[x]));
                out[2] = static_cast<unsigned char>(qBlue(pixel[x]));
                out += 3;
            }
        }
    }
    return rows;
}

}  // namespace

// The allocation may fail and leave a null pointer; Encode tests for it, and freeing null does
// nothing.
PngEncoder::PngEncoder() : m_compressor(libdeflate_alloc_compressor(kCompressionLevel))
{
}

PngEncoder::~PngEncoder()
{
    libdeflate_free_compressor(m_compressor);
}

bool PngEncoder::Encode(const QImage& source, QByteArray& bytes)
{
    // Both formats hold one QRgb per pixel, as isGrey and scanlines read them, and such a source
    // is shared rather than copied. Others are converted; a null source or a failed conversion
    // ends at the test below.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    if (m_compressor == nullptr) {
        return false;
    }
    const bool grey = isGrey(image);
    const std::vector<unsigned char> rows = scanlines(image, grey);
    // The bound is the largest size this compressor can produce for that many bytes, so the output
    // fits whatever the picture holds.
    std::vector<unsigned char> compressed(libdeflate_zlib_compress_bound(m_compressor, rows.size()));
    const size_t length =
        libdeflate_zlib_compress(m_compressor, rows.data(), rows.size(), compressed.data(), compressed.size());
    if (length == 0) {
        return false;
    }

    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // Every failure return lies above this point, so bytes is unchanged when Encode returns false.
    bytes.append(kSignature, 8);
    // Width, height, bit depth 8, colour type grey (0) or RGB (2), then the
    // standard compression, filtering and no interlace.
    unsigned char header[13] = {};
    putBigEndian(header, static_cast<std::uint32_t>(image.width()));
    putBigEndian(header + 4, static_cast<std::uint32_t>(image.height()));
    header[8] = 8;
    header[9] = grey ? 0 : 2;
    appendChunk(bytes, "IHDR", header, sizeof header);
    // The chunk is optional, and an image without a positive resolution on both axes goes without
    // it.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        unsigned char density[9] = {};
        putBigEndian(density, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        putBigEndian(density + 4, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        density[8] = 1;  // per metre
        appendChunk(bytes, "pHYs", density, sizeof density);
    }
    appendChunk(bytes, "IDAT", compressed.data(), length);
    appendChunk(bytes, "IEND", nullptr, 0);
    return true;
}
