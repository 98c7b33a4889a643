// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>

#include "QtImage.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "qt/MoleculePicture.h"
#include "qt/QtDC.h"

namespace {

using namespace qt_test;

// Draws a molecule of two atoms, 1.5 apart on a horizontal line, through the entry points of
// MoleculePicture and checks the bytes, images, files and failure reasons that come back. Each
// test parses its own copy with methanol(), so nothing a drawing call does to the molecule reaches
// another test. darkPixels() tells whether anything was drawn at all, without tying a test to
// exact shapes. The last test goes round MoleculePicture and draws through a QtDC, with a
// RecordingMessageBox catching what the user would be told.
const char kMethanol[] =
    "methanol\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\nM  END\n";

CMolecule methanol()
{
    CMolecule molecule;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that returns one. After a failed parse the test therefore carries on with the
    // molecule as it is.
    EXPECT_TRUE(molecule.ParseLines(kMethanol));
    return molecule;
}

// Callers compare the count with 0 only, since an exact number would vary with fonts and
// antialiasing.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += isDark(image, x, y) ? 1 : 0;
        }
    }
    return dark;
}

TEST(MoleculePicture, EachFormatGivesItsFileSignature)
{
    struct Case {
        MoleculePicture::Format format;
        std::string signature;
    };
    // The hex escape ends before the P, which is no hex digit, so the PNG signature is four bytes
    // long.
    const Case cases[] = {{MoleculePicture::Format::Png, "\x89PNG"},
                          {MoleculePicture::Format::Svg, "<?xml"},
                          {MoleculePicture::Format::Pdf, "%PDF"}};
    CMolecule molecule = methanol();
    for (const Case& c : cases) {
        std::string bytes;
        std::string reason;
        ASSERT_TRUE(MoleculePicture::ToBytes(molecule, c.format, PictureOptions(), bytes, reason)) << reason;
        // compare() clips its range to the bytes present, so output shorter than the signature
        // counts as a mismatch.
        EXPECT_EQ(bytes.compare(0, c.signature.size(), c.signature), 0) << c.signature;
    }
}

// PNG files are painted on an image each thread keeps between pictures:
// whatever size, style or ground came before, a file holds its own picture.
TEST(MoleculePicture, APngHoldsThePicturePixelForPixel)
{
    struct Case {
        const char* name;
        int width;
        int height;
        DrawingStyle style;
        unsigned long background;
    };
    // The order of the cases matters: the sizes shrink, grow and return to the first one in
    // another style, so that anything left over from an earlier picture would show. A width and
    // height of 0 ask for the natural size.
    const Case cases[] = {
        {"modern", 300, 200, DrawingStyle::Modern(), 0xFFFFFF},
        {"smaller, classic", 121, 77, DrawingStyle::Classic(), 0xFFFFFF},
        {"larger, on a coloured ground", 401, 333, DrawingStyle::Modern(), 0xE0F0FF},
        {"natural size", 0, 0, DrawingStyle::Modern(false), 0xFFFFFF},
        {"the first size again", 300, 200, DrawingStyle::Classic(), 0xFFFFFF},
    };
    CMolecule molecule = methanol();
    for (const Case& c : cases) {
        PictureOptions options;
        options.width = c.width;
        options.height = c.height;
        options.style = c.style;
        options.background = c.background;
        std::string bytes;
        std::string reason;
        ASSERT_TRUE(MoleculePicture::ToBytes(molecule, MoleculePicture::Format::Png, options, bytes, reason)) << reason;
        QImage expected;
        ASSERT_TRUE(MoleculePicture::ToImage(molecule, options, expected, reason)) << reason;
        QImage png;
        ASSERT_TRUE(png.loadFromData(QByteArray::fromStdString(bytes), "PNG")) << c.name;
        // QImage's comparison also takes the pixel format into account, and a PNG may load in
        // another one, such as greyscale. Converting to RGB32 leaves only the pixels to differ.
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected) << c.name;
        // 96 dots per inch, at 0.0254 m to the inch, is 3779.5 dots per metre, rounded to 3780.
        EXPECT_EQ(png.dotsPerMeterX(), 3780) << c.name;
    }
}

TEST(MoleculePicture, NoSizeTakesTheNaturalOneAndAGivenSizeIsKept)
{
    CMolecule molecule = methanol();
    int width = 0;
    int height = 0;
    MoleculePicture::NaturalSize(molecule, width, height);
    QImage image;
    std::string reason;
    ASSERT_TRUE(MoleculePicture::ToImage(molecule, PictureOptions(), image, reason)) << reason;
    // Default options and NaturalSize have to agree, so a host can reserve the space before it
    // asks for the picture.
    EXPECT_EQ(image.size(), QSize(width, height));
    EXPECT_GT(darkPixels(image), 0);

    PictureOptions options;
    options.width = 300;
    options.height = 200;
    ASSERT_TRUE(MoleculePicture::ToImage(molecule, options, image, reason)) << reason;
    EXPECT_EQ(image.size(), QSize(300, 200));
}

TEST(MoleculePicture, TheMoleculeKeepsItsOwnStyle)
{
    CMolecule molecule = methanol();
    PictureOptions options;
    options.style = DrawingStyle::Modern(false);
    QImage image;
    std::string reason;
    ASSERT_TRUE(MoleculePicture::ToImage(molecule, options, image, reason)) << reason;
    // The options asked for the modern style, yet the molecule still reports the classic one: the
    // style of a picture must not stick to the molecule it was drawn from.
    EXPECT_EQ(molecule.GetDrawingStyle(), DrawingStyle::Classic());
}

TEST(MoleculePicture, PaintStaysInsideTheTarget)
{
    CMolecule molecule = methanol();
    QImage image = whiteImage(400, 200);
    QPainter painter(&image);
    std::string reason;
    // The target is the right half of the image, so any paint that spilled over its left edge
    // would turn up in columns 0 to 199.
    ASSERT_TRUE(MoleculePicture::Paint(molecule, painter, QRect(200, 0, 200, 200), PictureOptions(), reason))
        << reason;
    // Painting has to be finished before the pixels are read back.
    painter.end();
    EXPECT_EQ(darkPixels(image.copy(0, 0, 200, 200)), 0);
    EXPECT_GT(darkPixels(image.copy(200, 0, 200, 200)), 0);
}

TEST(MoleculePicture, FailuresSayWhy)
{
    CMolecule molecule = methanol();
    std::string reason;
    // The file name's extension selects the format, and the reason must name those that are
    // accepted.
    EXPECT_FALSE(MoleculePicture::ToFile(molecule, "picture.gif", PictureOptions(), reason));
    EXPECT_NE(reason.find(".png, .svg or .pdf"), std::string::npos) << reason;

    QImage image = whiteImage(10, 10);
    QPainter inactive;
    EXPECT_FALSE(MoleculePicture::Paint(molecule, inactive, QRect(0, 0, 10, 10), PictureOptions(), reason));
    EXPECT_NE(reason.find("not active"), std::string::npos) << reason;

    EXPECT_FALSE(MoleculePicture::ToFile(molecule, "/nonexistent-folder/picture.png", PictureOptions(), reason));
    EXPECT_NE(reason.find("could not be written"), std::string::npos) << reason;
}

TEST(MoleculePicture, AFileIsWrittenWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The upper-case extension checks that the format is chosen without regard to case.
    const std::string path = QDir(folder.path()).filePath("methanol.PNG").toStdString();
    CMolecule molecule = methanol();
    std::string reason;
    ASSERT_TRUE(MoleculePicture::ToFile(molecule, path, PictureOptions(), reason)) << reason;
    QImage written(QString::fromStdString(path));
    EXPECT_FALSE(written.isNull());
}

// The usual first try of a host: a rectangle in device pixels, whose top is
// above its bottom in numbers, on a HIMETRIC drawing. Nothing can be drawn,
// and the host hears why once rather than at every repaint.
TEST(MoleculePicture, AnInvertedRectangleIsReportedOncePerMolecule)
{
    CMolecule molecule = methanol();
    RecordingMessageBox messages;
    QImage image = whiteImage(400, 300);
    for (int repaint = 0; repaint < 3; ++repaint) {
        // Each repaint has a QtDC of its own, as in a real paint handler, so the memory of having
        // reported the problem cannot live in the device context.
        QtDC dc(&image);
        molecule.Draw(&dc, CRect(0, 0, 400, 300), 0xFFFFFF);
    }
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(std::string(messages.texts()[0]).find("top must be at or above its bottom"), std::string::npos)
        << std::string(messages.texts()[0]);
    EXPECT_EQ(darkPixels(image), 0);

    QtDC dc(&image);
    // The mode is set before SurfaceRect is called, because the rectangle has to be in the units
    // the molecule is drawn in. The earlier failures must not keep this draw from succeeding, and
    // the message count stays at 1.
    dc.SetMapMode(MM_HIMETRIC);
    molecule.Draw(&dc, dc.SurfaceRect(), 0xFFFFFF);
    EXPECT_GT(darkPixels(image), 0);
    EXPECT_EQ(messages.texts().size(), 1u);
}

}  // namespace
