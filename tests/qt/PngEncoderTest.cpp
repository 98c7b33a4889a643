// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qt/PngEncoder.h"

namespace {

// Encodes pictures with PngEncoder and compares the decoded pixels with the originals. Decoding
// takes two independent paths, inflated(), which walks the chunks itself, and readByQt(), so an
// error shared by encoder and one reader does not go unnoticed. drawing() and filled() supply the
// pictures. Several tests send pictures of different sizes through one encoder, which also
// exercises whatever it keeps between calls.
constexpr int kDotsPerMeter = 3780;

// Lines, a ring and text in ink on white, antialiased, as drawings are;
// 96 dpi. Grey throughout for grey ink.
QImage drawing(int width, int height, const QColor& ink)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.7));
    painter.drawLine(QPointF(0.5, 0.5), QPointF(width - 0.3, height - 0.7));
    painter.drawEllipse(QRectF(width / 4.0, height / 4.0, width / 2.0, height / 3.0));
    painter.drawText(QPointF(width / 3.0, height / 2.0), "NH");
    return image;
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// PNG stores integers with the most significant byte first: 00 00 01 2C reads as 256 + 44 = 300.
// The bytes are read as unsigned char because a signed one above 0x7F would extend its sign into
// the higher bits. The caller must make sure that four bytes exist from at onwards.
std::uint32_t bigEndian(const QByteArray& bytes, qsizetype at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// A PNG read by hand with zlib: every chunk's CRC checked, the image data
// inflated and unfiltered (the encoder writes filter 0 only), as RGB32.
// A null image, with why in failure, for anything wrong.
QImage inflated(const QByteArray& bytes, std::string& failure)
{
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        failure = "no PNG signature";
        return QImage();
    }
    int width = 0;
    int height = 0;
    int colourType = -1;
    QByteArray data;
    bool ended = false;
    // The walk starts behind the eight signature bytes. A chunk is a length, a type, the body and
    // a CRC over type and body, which makes 12 bytes besides the body: a header with a body of 13
    // takes at from 8 to 33.
    for (qsizetype at = 8; !ended;) {
        if (at + 12 > bytes.size()) {
            failure = "a chunk runs past the end";
            return QImage();
        }
        const qsizetype length = bigEndian(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        const QByteArray body = bytes.mid(at + 8, length);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + at + 4),
                                static_cast<uInt>(length + 4));
        if (at + 12 + length > bytes.size() || crc != bigEndian(bytes, at + 8 + length)) {
            failure = "bad CRC or length of chunk " + type.toStdString();
            return QImage();
        }
        if (type == "IHDR") {
            width = static_cast<int>(bigEndian(body, 0));
            height = static_cast<int>(bigEndian(body, 4));
            // The colour type follows the width (4 bytes), the height (4) and the bit depth (1),
            // hence byte 9.
            colourType = static_cast<unsigned char>(body.at(9));
        } else if (type == "IDAT") {
            // Image data may be split over several IDAT chunks, whose bodies form a single zlib
            // stream and can only be inflated once joined.
            data += body;
        }
        ended = type == "IEND";
        at += 12 + length;
    }
    // Type 0 is grey with one sample to a pixel. Any other type is read as three samples, which
    // fits type 2, the only other one these tests expect.
    const int channels = colourType == 0 ? 1 : 3;
    // Each row is led by its filter byte: 300 RGB pixels take 1 + 900 = 901 bytes.
    const size_t stride = 1 + static_cast<size_t>(channels * width);
    // The spare byte at the end exposes surplus data: one byte too many makes size equal to
    // rows.size(), and more than that makes uncompress fail. Only an exact fit gives rows.size() -
    // 1.
    std::vector<unsigned char> rows(stride * static_cast<size_t>(height) + 1);
    uLongf size = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(data.constData()),
                   static_cast<uLong>(data.size())) != Z_OK ||
        size != rows.size() - 1) {
        failure = "the image data does not inflate to its rows";
        return QImage();
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rows.data() + stride * static_cast<size_t>(y);
        if (row[0] != 0) {
            failure = "a row has a filter";
            return QImage();
        }
        for (int x = 0; x < width; ++x) {
            const unsigned char* sample = row + 1 + channels * x;
            image.setPixel(x, y, channels == 1 ? qRgb(sample[0], sample[0], sample[0])
                                               : qRgb(sample[0], sample[1], sample[2]));
        }
    }
    return image;
}

// A failed load leaves a null image, which stays null through the conversion, so the caller's
// comparison fails instead of needing a check of its own.
QImage readByQt(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes, "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The byte of the colour type in the header chunk.
int colourType(const QByteArray& bytes)
{
    // The signature takes 8 bytes, the chunk's length and type another 8, and the colour type is
    // byte 9 of the body: offset 25.
    return static_cast<unsigned char>(bytes.at(8 + 8 + 9));
}

// Every picture is checked by zlib and by Qt's own reader, pixel by pixel.
TEST(PngEncoder, DecodesToThePixelsItWasGiven)
{
    struct Case {
        const char* name;
        QImage image;
        int colourType;
    };
    QImage oneColourPixel = filled(1, 1, qRgb(200, 10, 30));
    QImage lastPixelColour = drawing(7, 3, Qt::black);
    // Only the very last pixel is not grey, and by a single step of blue, so the search for colour
    // has to reach the end and compare exactly.
    lastPixelColour.setPixel(6, 2, qRgb(1, 1, 2));
    // Drawn edge to edge: not one row is all white.
    QImage noWhiteRow = drawing(64, 48, QColor(0, 120, 0));
    for (int y = 0; y < noWhiteRow.height(); ++y) {
        // With 48 rows and 64 columns the remainder is y itself, which puts one pixel of 250 in
        // each row along the diagonal.
        noWhiteRow.setPixel(y % noWhiteRow.width(), y, qRgb(250, 250, 250));
    }
    // Almost white: a row of 0xFE is not the white ground.
    QImage offWhiteRows = filled(40, 30, qRgb(255, 255, 255));
    // Row 10 departs from white in green alone, which also makes the picture a colour one; row 20
    // is an even grey of 254.
    for (int x = 0; x < 40; ++x) {
        offWhiteRows.setPixel(x, 10, qRgb(255, 254, 255));
        offWhiteRows.setPixel(x, 20, qRgb(254, 254, 254));
    }
    // The last value is the colour type expected: 0 when the three channels are equal in each
    // pixel, 2 as soon as one pixel differs.
    const Case cases[] = {
        {"grey drawing", drawing(300, 300, Qt::black), 0},
        {"odd sides", drawing(121, 37, Qt::black), 0},
        {"blue drawing", drawing(300, 200, QColor(0, 0, 220)), 2},
        {"odd colour drawing", drawing(33, 301, QColor(180, 0, 0)), 2},
        {"no white row", noWhiteRow, 2},
        {"off-white rows", offWhiteRows, 2},
        {"all white", filled(300, 300, qRgb(255, 255, 255)), 0},
        {"all black", filled(17, 5, qRgb(0, 0, 0)), 0},
        {"one colour pixel", oneColourPixel, 2},
        {"colour at the end", lastPixelColour, 2},
    };
    PngEncoder encoder;
    for (const Case& c : cases) {
        QByteArray bytes;
        ASSERT_TRUE(encoder.Encode(c.image, bytes)) << c.name;
        EXPECT_EQ(colourType(bytes), c.colourType) << c.name;
        std::string failure;
        EXPECT_EQ(inflated(bytes, failure), c.image.convertToFormat(QImage::Format_RGB32)) << c.name << ": " << failure;
        EXPECT_EQ(readByQt(bytes), c.image.convertToFormat(QImage::Format_RGB32)) << c.name;
    }
}

TEST(PngEncoder, KeepsTheResolutionAndAppends)
{
    PngEncoder encoder;
    QByteArray bytes("before");
    ASSERT_TRUE(encoder.Encode(drawing(50, 40, Qt::black), bytes));
    ASSERT_TRUE(bytes.startsWith("before"));
    QImage back;
    // Encode adds to what the array already holds, so the PNG begins after the six letters.
    ASSERT_TRUE(back.loadFromData(bytes.mid(6), "PNG"));
    EXPECT_EQ(back.dotsPerMeterX(), kDotsPerMeter);
    EXPECT_EQ(back.dotsPerMeterY(), kDotsPerMeter);
}

// The buffers kept between pictures must not leak one picture into the next,
// nor a colour picture's layout into a grey one's.
TEST(PngEncoder, APictureAfterALargerOneIsItself)
{
    PngEncoder encoder;
    // Unpacked with filter bytes, the first picture takes 300 * 1201 = 360300 bytes and the
    // second, in grey, only 40 * 51 = 2040, so stale rows would reach far past the new ones. The
    // last returns to the first size in grey.
    const QImage pictures[] = {drawing(400, 300, QColor(200, 0, 0)), drawing(50, 40, Qt::black),
                               drawing(51, 41, QColor(0, 0, 200)), drawing(400, 300, Qt::black)};
    for (const QImage& picture : pictures) {
        QByteArray bytes;
        ASSERT_TRUE(encoder.Encode(picture, bytes));
        std::string failure;
        EXPECT_EQ(inflated(bytes, failure), picture) << failure;
    }
}

// A picture larger than the buffers kept between pictures, of noise that
// hardly compresses: the output outgrows its first guess.
TEST(PngEncoder, ALargeNoisyPictureIsWhole)
{
    QImage noise(1500, 1200, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            // The fixed seed and the wraparound of unsigned arithmetic give the same noise in
            // every run. The low bits of such a sequence repeat after short periods, so the shift
            // takes the colour from the upper 24.
            state = state * 1664525u + 1013904223u;
            pixel[x] = 0xFF000000u | (state >> 8);
        }
    }
    PngEncoder encoder;
    QByteArray bytes;
    ASSERT_TRUE(encoder.Encode(noise, bytes));
    std::string failure;
    EXPECT_EQ(inflated(bytes, failure), noise) << failure;
    QByteArray small;
    // A small picture through the same encoder shows that the growth for the large one leaves
    // nothing behind.
    ASSERT_TRUE(encoder.Encode(drawing(30, 20, Qt::black), small));
    EXPECT_EQ(inflated(small, failure), drawing(30, 20, Qt::black)) << failure;
}

TEST(PngEncoder, RefusesWhatItCannotWrite)
{
    PngEncoder encoder;
    QByteArray bytes;
    // A null image has no pixels to write: Encode returns false and adds nothing to the output.
    EXPECT_FALSE(encoder.Encode(QImage(), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

}  // namespace
