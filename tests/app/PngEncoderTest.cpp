// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include "app/draw/PngEncoding.h"

namespace {

constexpr int kDotsPerMeter = 3780;

// Black lines and text on white, antialiased: grey throughout, as drawings are.
QImage drawing(int width, int height, const QColor& ink)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.7));
    painter.drawLine(QPointF(0.5, 0.5), QPointF(width - 0.3, height - 0.7));
    painter.drawEllipse(QRectF(width / 4.0, height / 4.0, width / 2.0, height / 3.0));
    painter.drawText(QPointF(width / 3.0, height / 2.0), "NH");
    return image;
}

QImage decoded(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes, "PNG");
    return image;
}

// The byte of the colour type in the header chunk.
int colourType(const QByteArray& bytes)
{
    return static_cast<unsigned char>(bytes.at(8 + 8 + 9));
}

class PngEncoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "tests_app";
            static char* argv[] = {name, nullptr};
            s_application = new QGuiApplication(argc, argv);
        }
    }
    // The application the suite made goes with it, and with it what the
    // font libraries hold for it.
    static void TearDownTestSuite()
    {
        delete s_application;
        s_application = nullptr;
    }

    static QGuiApplication* s_application;
};

QGuiApplication* PngEncoderTest::s_application = nullptr;

TEST_F(PngEncoderTest, DecodesToThePixelsItWasGiven)
{
    struct Case {
        const char* name;
        QImage image;
        int colourType;
    };
    QImage oneColourPixel(1, 1, QImage::Format_RGB32);
    oneColourPixel.setPixel(0, 0, qRgb(200, 10, 30));
    QImage lastPixelColour = drawing(7, 3, Qt::black);
    lastPixelColour.setPixel(6, 2, qRgb(1, 1, 2));
    const Case cases[] = {
        {"grey drawing", drawing(300, 300, Qt::black), 0},
        {"odd sides", drawing(121, 37, Qt::black), 0},
        {"blue drawing", drawing(300, 200, QColor(0, 0, 220)), 2},
        {"one colour pixel", oneColourPixel, 2},
        // A colour that only the last pixel shows still makes the picture RGB.
        {"colour at the end", lastPixelColour, 2},
    };
    PngEncoder encoder;
    for (const Case& c : cases) {
        QByteArray bytes;
        ASSERT_TRUE(encoder.Encode(c.image, bytes)) << c.name;
        const QImage back = decoded(bytes);
        ASSERT_FALSE(back.isNull()) << c.name;
        EXPECT_EQ(colourType(bytes), c.colourType) << c.name;
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), c.image) << c.name;
        EXPECT_EQ(back.dotsPerMeterX(), kDotsPerMeter) << c.name;
        EXPECT_EQ(back.dotsPerMeterY(), kDotsPerMeter) << c.name;
    }
}

// The buffers kept between pictures must not leak one picture into the next.
TEST_F(PngEncoderTest, APictureAfterALargerOneIsItself)
{
    PngEncoder encoder;
    const QImage large = drawing(400, 300, QColor(200, 0, 0));
    const QImage small = drawing(50, 40, Qt::black);
    QByteArray first;
    QByteArray second;
    ASSERT_TRUE(encoder.Encode(large, first));
    ASSERT_TRUE(encoder.Encode(small, second));
    EXPECT_EQ(decoded(first).convertToFormat(QImage::Format_RGB32), large);
    EXPECT_EQ(decoded(second).convertToFormat(QImage::Format_RGB32), small);
}

TEST_F(PngEncoderTest, RefusesWhatItCannotWrite)
{
    PngEncoder encoder;
    QByteArray bytes;
    EXPECT_FALSE(encoder.Encode(QImage(), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

}  // namespace
