// SPDX-License-Identifier: BSD-3-Clause
#include "qt/MoleculePicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "molecule/CMolecule.h"
#include "qt/PngEncoder.h"
#include "qt/QtDC.h"
#include "render/PictureSize.h"

namespace kelvane {

namespace {

// Draws a molecule through one painting routine, whether it ends up in PNG, SVG or PDF bytes, a
// file, an image or a rectangle of a caller's painter. A file is made from the finished bytes, so
// a failed drawing never reaches the disk. The molecule itself is switched to the requested style
// while it is drawn, so no other thread may use it meanwhile. PNG output reuses an image and an
// encoder kept per thread.
constexpr int kPixelsPerInch = 96;
// 96 pixels per inch in the unit QImage keeps its resolution in.
constexpr int kDotsPerMeter = 3780;

// The cast gives null both when there is no application and when it is a plain QCoreApplication,
// so a console program's application is refused too.
bool hasGuiApplication(std::string& reason)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return true;
    }
    reason = "drawing needs a QGuiApplication (or QApplication) for its fonts: make one before drawing";
    return false;
}

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. Bits above the
// lowest 24 are ignored.
QColor colourOf(unsigned long colorref)
{
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                  static_cast<int>((colorref >> 16) & 0xFF));
}

// The molecule in the options' style for one drawing, its own style back after.
class StyleForDrawing {
public:
    // The old style is copied in the initialiser list, before the body replaces it. The object
    // keeps a reference, so the molecule must outlive it.
    StyleForDrawing(CMolecule& molecule, const DrawingStyle& style)
        : m_molecule(molecule), m_previous(molecule.GetDrawingStyle())
    {
        molecule.SetDrawingStyle(style);
    }
    ~StyleForDrawing() { m_molecule.SetDrawingStyle(m_previous); }
    StyleForDrawing(const StyleForDrawing&) = delete;
    StyleForDrawing& operator=(const StyleForDrawing&) = delete;

private:
    CMolecule& m_molecule;
    DrawingStyle m_previous;
};

// Draws over target of an active painter: the library's drawing rectangle
// is target in MM_HIMETRIC, whose top lies above its bottom.
void paintInto(QPainter& painter, const QRect& target, CMolecule& molecule, const PictureOptions& options)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(target, colourOf(options.background));
    QtDC dc(&painter);
    dc.SetMapMode(MM_HIMETRIC);
    // Right and bottom are left plus width and top plus height, because QRect::right() and
    // bottom() lie one less: a target 300 wide at 0 ends at 300 here, not 299.
    CRect rect(target.left(), target.top(), target.left() + target.width(), target.top() + target.height());
    // Converted only after the map mode is set, since the result depends on it.
    dc.DPtoLP(&rect);
    // Must stay a named local: a temporary would put the old style back before the drawing below.
    const StyleForDrawing style(molecule, options.style);
    if (options.withNumbers) {
        molecule.DrawWithNumbers(&dc, rect, options.background);
    } else {
        molecule.Draw(&dc, rect, options.background);
    }
}

// A whole device needs neither the clip nor the saved state of a host's
// painter, which SVG and PDF files would carry.
bool paintOn(QPaintDevice& device, CMolecule& molecule, const PictureOptions& options)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    paintInto(painter, QRect(0, 0, device.width(), device.height()), molecule, options);
    // Ended explicitly so that a failure can be returned; SVG and PDF output is completed at this
    // point, before the caller reads the buffer.
    return painter.end();
}

void sizeFor(CMolecule& molecule, const PictureOptions& options, int& width, int& height)
{
    width = options.width;
    height = options.height;
    // One missing side discards both: 600 x 0 gives the natural width and height, not a width of
    // 600.
    if (width <= 0 || height <= 0) {
        PictureSize::Natural(molecule, width, height);
    }
}

QImage imageOfSize(int width, int height)
{
    // The pixels start uninitialised, so whoever paints must cover the whole image. The image is
    // null if the size is invalid or memory runs out, which callers check.
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

bool drawnImage(CMolecule& molecule, const PictureOptions& options, QImage& image)
{
    int width = 0;
    int height = 0;
    sizeFor(molecule, options, width, height);
    QImage drawn = imageOfSize(width, height);
    if (drawn.isNull() || !paintOn(drawn, molecule, options)) {
        return false;
    }
    // Assigned only after success, so a failed call leaves the caller's image alone.
    image = drawn;
    return true;
}

// What a thread keeps between PNG pictures, so that one costs no
// allocation: the image painted on (painting covers all of it) and the
// encoder with its buffers. An image of more pixels than a few typical
// pictures is not kept.
struct PngScratch {
    QImage image;
    PngEncoder encoder;
};
// 4,194,304 bytes, or 1,048,576 pixels at 4 bytes each: a 1024 x 1024 image is just kept, and one
// of 300 x 300 takes 360,000 bytes.
constexpr qsizetype kKeptImageBytes = qsizetype{4} << 20;
thread_local PngScratch t_png;

bool renderPng(CMolecule& molecule, const PictureOptions& options, QByteArray& bytes)
{
    int width = 0;
    int height = 0;
    sizeFor(molecule, options, width, height);
    // A null image measures 0 x 0, so a thread's first picture, or the one after a large image was
    // dropped, allocates here.
    if (t_png.image.width() != width || t_png.image.height() != height) {
        t_png.image = imageOfSize(width, height);
    }
    const bool drawn = !t_png.image.isNull() && paintOn(t_png.image, molecule, options) &&
                       t_png.encoder.Encode(t_png.image, bytes);
    // Checked after failures too, so a large image is not held either way.
    if (t_png.image.sizeInBytes() > kKeptImageBytes) {
        t_png.image = QImage();
    }
    return drawn;
}

bool render(CMolecule& molecule, MoleculePicture::Format format, const PictureOptions& options, QByteArray& bytes)
{
    if (format == MoleculePicture::Format::Png) {
        return renderPng(molecule, options, bytes);
    }
    // Declared before the SVG and PDF devices so that it is destroyed after them, as they write
    // into it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int width = 0;
    int height = 0;
    sizeFor(molecule, options, width, height);
    if (format == MoleculePicture::Format::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(width, height));
        // With the view box equal to the size, one drawing unit is one pixel.
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setResolution(kPixelsPerInch);
        return paintOn(svg, molecule, options);
    }
    if (format == MoleculePicture::Format::Pdf) {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPixelsPerInch);
        // Points are 1/72 inch: 300 pixels become 225 points, which the 96 per inch resolution
        // turns back into 300 device units. ExactMatch keeps Qt from swapping in a standard paper
        // size that is merely close.
        pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / kPixelsPerInch, height * 72.0 / kPixelsPerInch),
                                  QPageSize::Point, QString(), QPageSize::ExactMatch));
        // Without margins the device's width and height span the whole page, and paintOn takes its
        // target from them.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return paintOn(pdf, molecule, options);
    }
    return false;
}

}  // namespace

MoleculePicture::Format MoleculePicture::FormatOf(const std::string& path)
{
    const QString lower = QString::fromStdString(path).toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        return Format::Png;
    }
    if (lower.endsWith(QLatin1String(".svg"))) {
        return Format::Svg;
    }
    return lower.endsWith(QLatin1String(".pdf")) ? Format::Pdf : Format::Unknown;
}

void MoleculePicture::NaturalSize(CMolecule& molecule, int& width, int& height)
{
    PictureSize::Natural(molecule, width, height);
}

bool MoleculePicture::ToBytes(CMolecule& molecule, Format format, const PictureOptions& options, std::string& bytes,
                              std::string& reason)
{
    if (format == Format::Unknown) {
        reason = "the picture format must be PNG, SVG or PDF";
        return false;
    }
    if (!hasGuiApplication(reason)) {
        return false;
    }
    QByteArray drawn;
    // Empty output counts as a failure even when rendering reported success; bytes is written only
    // past this check.
    if (!render(molecule, format, options, drawn) || drawn.isEmpty()) {
        reason = "the picture could not be drawn";
        return false;
    }
    bytes.assign(drawn.constData(), static_cast<size_t>(drawn.size()));
    return true;
}

bool MoleculePicture::ToFile(CMolecule& molecule, const std::string& path, const PictureOptions& options,
                             std::string& reason)
{
    const Format format = FormatOf(path);
    if (format == Format::Unknown) {
        reason = "'" + path + "' must end in .png, .svg or .pdf";
        return false;
    }
    std::string bytes;
    if (!ToBytes(molecule, format, options, bytes, reason)) {
        return false;
    }
    // QSaveFile collects the data apart from the target and replaces it in commit(), which runs
    // only if the open and the write succeeded. Returning without a commit leaves an existing file
    // as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 ||
        !file.commit()) {
        reason = "'" + path + "' could not be written: " + file.errorString().toStdString();
        return false;
    }
    return true;
}

bool MoleculePicture::ToImage(CMolecule& molecule, const PictureOptions& options, QImage& image, std::string& reason)
{
    if (!hasGuiApplication(reason)) {
        return false;
    }
    if (!drawnImage(molecule, options, image)) {
        reason = "the picture could not be drawn";
        return false;
    }
    return true;
}

bool MoleculePicture::Paint(CMolecule& molecule, QPainter& painter, const QRect& target,
                            const PictureOptions& options, std::string& reason)
{
    if (!hasGuiApplication(reason)) {
        return false;
    }
    if (!painter.isActive()) {
        reason = "the painter is not active: begin it on a device before drawing";
        return false;
    }
    if (target.isEmpty()) {
        reason = "the target rectangle is empty";
        return false;
    }
    // The checks above come first, so a refused call never touches the painter. The clip is
    // intersected with the host's own, which keeps both the background and the molecule inside the
    // target without widening what the host allowed; restore() then undoes the clip and the render
    // hints.
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    paintInto(painter, target, molecule, options);
    painter.restore();
    return true;
}

}  // namespace kelvane
