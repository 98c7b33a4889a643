// SPDX-License-Identifier: BSD-3-Clause
#include "qt/PngEncoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

namespace kelvane {

namespace {

// ISA-L's level 0: a drawn 300 x 300 RGB picture, mostly white, deflates
// in about a tenth of the time of libdeflate's or zlib's fastest setting,
// for files about a third larger. Its level 1 makes files a sixth smaller
// in about the same time, but the same rows do not always give the same
// bytes there (seen on AVX-512 machines), and a picture must be the same
// file on every run and at every number of jobs. Row filters make these
// pictures both slower and larger.
constexpr int kCompressionLevel = 0;
// Buffers past this size (a picture of a few million pixels) are let go
// after the picture, so that one large picture does not hold a thread's
// memory up for the rest of a batch.
constexpr size_t kKeptBytes = size_t{16} << 20;

// Bytes that are overwritten before they are read: growing them writes
// nothing, where a std::vector would clear every byte first.
class ScratchBytes {
public:
    unsigned char* Reserve(size_t size)
    {
        if (size > m_capacity) {
            m_bytes.reset(new unsigned char[size]);
            m_capacity = size;
        }
        return m_bytes.get();
    }
    void ReleaseIfLarge()
    {
        if (m_capacity > kKeptBytes) {
            m_bytes.reset();
            m_capacity = 0;
        }
    }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    size_t m_capacity = 0;
};

void putBigEndian(unsigned char* at, std::uint32_t value)
{
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

void appendBigEndian(QByteArray& bytes, std::uint32_t value)
{
    char word[4];
    putBigEndian(reinterpret_cast<unsigned char*>(word), value);
    bytes.append(word, 4);
}

// The CRC of a chunk's type and data, which end at the bytes' end.
void appendChunkCrc(QByteArray& bytes, qsizetype typeAt)
{
    const auto* checked = reinterpret_cast<const unsigned char*>(bytes.constData() + typeAt);
    appendBigEndian(bytes, crc32_gzip_refl(0, checked, static_cast<std::uint64_t>(bytes.size() - typeAt)));
}

// One chunk: its length, type and data, then the CRC of type and data.
void appendChunk(QByteArray& bytes, const char (&type)[5], const unsigned char* data, size_t length)
{
    appendBigEndian(bytes, static_cast<std::uint32_t>(length));
    const qsizetype typeAt = bytes.size();
    bytes.append(type, 4);
    bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    appendChunkCrc(bytes, typeAt);
}

bool isGreyRow(const QRgb* pixel, int width)
{
    std::uint32_t colour = 0;
    for (int x = 0; x < width; ++x) {
        // Red against green and green against blue, in one word.
        colour |= (pixel[x] ^ (pixel[x] >> 8)) & 0xFFFFu;
    }
    return colour == 0;
}

// One row's samples in PNG's order: grey, or red, green, blue.
void putSamples(const QRgb* pixel, int width, bool grey, unsigned char* out)
{
    if (grey) {
        for (int x = 0; x < width; ++x) {
            out[x] = static_cast<unsigned char>(qBlue(pixel[x]));
        }
        return;
    }
    // Each pixel stored as the four bytes red, green, blue, 0, the 0 then
    // overwritten by the next pixel's red; the last pixel is stored apart,
    // so that nothing is written past the row.
    for (int x = 0; x + 1 < width; ++x) {
        const std::uint32_t rgb0 = qToBigEndian(pixel[x] << 8);
        std::memcpy(out + 3 * x, &rgb0, 4);
    }
    const QRgb last = pixel[width - 1];
    unsigned char* end = out + 3 * (width - 1);
    end[0] = static_cast<unsigned char>(qRed(last));
    end[1] = static_cast<unsigned char>(qGreen(last));
    end[2] = static_cast<unsigned char>(qBlue(last));
}

// Width, height, bit depth 8, colour type grey (0) or RGB (2), then the
// standard compression, filtering and no interlace; and the resolution.
void appendHeader(QByteArray& bytes, const QImage& image, bool grey)
{
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    bytes.append(kSignature, 8);
    unsigned char header[13] = {};
    putBigEndian(header, static_cast<std::uint32_t>(image.width()));
    putBigEndian(header + 4, static_cast<std::uint32_t>(image.height()));
    header[8] = 8;
    header[9] = grey ? 0 : 2;
    appendChunk(bytes, "IHDR", header, sizeof header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        unsigned char density[9] = {};
        putBigEndian(density, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        putBigEndian(density + 4, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        density[8] = 1;  // per metre
        appendChunk(bytes, "pHYs", density, sizeof density);
    }
}

}  // namespace

struct PngEncoder::Buffers {
    // Marks the white rows; true when no pixel has colour.
    bool ClassifyRows(const QImage& image);
    // The image data before compression: each row a filter byte (0, none)
    // and its samples. Empty when it would not fit a deflate call.
    std::pair<unsigned char*, size_t> Rows(const QImage& image, bool grey);
    // Appends the IDAT chunk of the data deflated; false when it cannot be.
    bool AppendDeflated(unsigned char* data, size_t size, QByteArray& bytes);

    isal_zstream stream;
    ScratchBytes rows;
    std::vector<unsigned char> whiteRows;
    // One row of the white ground as RGB32 pixels.
    std::vector<QRgb> white;
};

bool PngEncoder::Buffers::ClassifyRows(const QImage& image)
{
    // Drawings are mostly white ground, whose rows are found by a compare
    // with a white row and need no pixel-by-pixel work.
    const int width = image.width();
    white.assign(static_cast<size_t>(width), 0xFFFFFFFFu);
    whiteRows.resize(static_cast<size_t>(image.height()));
    bool grey = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool isWhite = std::memcmp(pixel, white.data(), sizeof(QRgb) * static_cast<size_t>(width)) == 0;
        whiteRows[static_cast<size_t>(y)] = isWhite ? 1 : 0;
        grey = grey && (isWhite || isGreyRow(pixel, width));
    }
    return grey;
}

std::pair<unsigned char*, size_t> PngEncoder::Buffers::Rows(const QImage& image, bool grey)
{
    const int width = image.width();
    const size_t samples = static_cast<size_t>(width) * (grey ? 1 : 3);
    const size_t stride = 1 + samples;
    const size_t size = stride * static_cast<size_t>(image.height());
    if (size > UINT32_MAX) {
        return {nullptr, 0};
    }
    unsigned char* data = rows.Reserve(size);
    for (int y = 0; y < image.height(); ++y) {
        unsigned char* row = data + stride * static_cast<size_t>(y);
        row[0] = 0;
        if (whiteRows[static_cast<size_t>(y)] != 0) {
            std::memset(row + 1, 0xFF, samples);
        } else {
            putSamples(reinterpret_cast<const QRgb*>(image.constScanLine(y)), width, grey, row + 1);
        }
    }
    return {data, size};
}

bool PngEncoder::Buffers::AppendDeflated(unsigned char* data, size_t size, QByteArray& bytes)
{
    // Deflated straight into the chunk, which grows while the compressor
    // asks for room.
    const qsizetype lengthAt = bytes.size();
    bytes.append("\0\0\0\0IDAT", 8);
    const qsizetype dataAt = bytes.size();
    isal_deflate_init(&stream);
    stream.level = kCompressionLevel;
    stream.gzip_flag = IGZIP_ZLIB;
    stream.end_of_stream = 1;
    stream.flush = NO_FLUSH;
    stream.next_in = data;
    stream.avail_in = static_cast<std::uint32_t>(size);
    // Drawings compress to a few per cent of their rows.
    qsizetype room = static_cast<qsizetype>(size / 16 + 1024);
    bool compressed = false;
    // The compressor stops when it has finished, or filled its room and
    // asks for more.
    for (bool full = true; full;) {
        const qsizetype written = dataAt + static_cast<qsizetype>(stream.total_out);
        bytes.resize(written + room);
        stream.next_out = reinterpret_cast<std::uint8_t*>(bytes.data() + written);
        stream.avail_out = static_cast<std::uint32_t>(room);
        const bool failed = isal_deflate(&stream) != COMP_OK;
        compressed = !failed && stream.internal_state.state == ZSTATE_END;
        full = !failed && !compressed && stream.avail_out == 0;
        room = std::min<qsizetype>(room * 2, UINT32_MAX);
    }
    if (!compressed) {
        return false;
    }
    bytes.resize(dataAt + static_cast<qsizetype>(stream.total_out));
    putBigEndian(reinterpret_cast<unsigned char*>(bytes.data() + lengthAt), stream.total_out);
    appendChunkCrc(bytes, lengthAt + 4);
    return true;
}

PngEncoder::PngEncoder() : m_buffers(std::make_unique<Buffers>())
{
}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::Encode(const QImage& source, QByteArray& bytes)
{
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    const qsizetype start = bytes.size();
    const bool grey = m_buffers->ClassifyRows(image);
    const auto [rows, size] = m_buffers->Rows(image, grey);
    appendHeader(bytes, image, grey);
    const bool deflated = rows != nullptr && m_buffers->AppendDeflated(rows, size, bytes);
    m_buffers->rows.ReleaseIfLarge();
    if (!deflated) {
        bytes.truncate(start);
        return false;
    }
    appendChunk(bytes, "IEND", nullptr, 0);
    return true;
}

}  // namespace kelvane
