// SPDX-License-Identifier: BSD-3-Clause
#include "app/draw/PictureWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "app/draw/OutputFile.h"
#include "app/draw/PngEncoding.h"
#include "molecule/CMolecule.h"
#include "qt/QtDC.h"
#include "render/PictureSize.h"

namespace {

constexpr int kPixelsPerInch = 96;
// 96 pixels per inch in the unit QImage keeps its resolution in.
constexpr int kDotsPerMeter = 3780;
constexpr COLORREF kWhite = 0xFFFFFF;

std::string lowerCase(std::string text)
{
    for (char& ch : text) {
        ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return text;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Paints the molecule over the painter's whole device on a white ground, in
// the drawing rectangle the library expects: the device in MM_HIMETRIC.
void paint(QPainter& painter, CMolecule& molecule, bool withNumbers)
{
    const QSize size(painter.device()->width(), painter.device()->height());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QtDC dc(&painter);
    dc.SetMapMode(MM_HIMETRIC);
    const CRect surface = dc.SurfaceRect();
    if (withNumbers) {
        molecule.DrawWithNumbers(&dc, surface, kWhite);
    } else {
        molecule.Draw(&dc, surface, kWhite);
    }
}

bool paintOn(QPaintDevice& device, CMolecule& molecule, bool withNumbers)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    paint(painter, molecule, withNumbers);
    return painter.end();
}

// The picture in memory, so that nothing reaches the output before all of
// it is drawn.
bool render(CMolecule& molecule, int width, int height, PictureWriter::Format format, bool withNumbers,
            PngEncoder& png, QByteArray& bytes)
{
    if (format == PictureWriter::Format::Png) {
        QImage image(width, height, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        return paintOn(image, molecule, withNumbers) && png.Encode(image, bytes);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == PictureWriter::Format::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setResolution(kPixelsPerInch);
        return paintOn(svg, molecule, withNumbers);
    }
    if (format == PictureWriter::Format::Pdf) {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPixelsPerInch);
        pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / kPixelsPerInch, height * 72.0 / kPixelsPerInch),
                                  QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return paintOn(pdf, molecule, withNumbers);
    }
    return false;
}

}  // namespace

PictureWriter::Format PictureWriter::FormatOf(const std::string& path)
{
    const std::string lower = lowerCase(path);
    for (Format format : {Format::Png, Format::Svg, Format::Pdf}) {
        const std::string extension = Extension(format);
        if (endsWith(lower, extension)) {
            return format;
        }
    }
    return Format::Unknown;
}

PictureWriter::Format PictureWriter::FormatNamed(const std::string& name)
{
    const std::string lower = lowerCase(name);
    for (Format format : {Format::Png, Format::Svg, Format::Pdf}) {
        if (lower == Extension(format) + 1) {
            return format;
        }
    }
    return Format::Unknown;
}

const char* PictureWriter::Extension(Format format)
{
    switch (format) {
    case Format::Png:
        return ".png";
    case Format::Svg:
        return ".svg";
    case Format::Pdf:
        return ".pdf";
    case Format::Unknown:
        break;
    }
    return "";
}

void PictureWriter::NaturalSize(CMolecule& molecule, int& width, int& height)
{
    PictureSize::Natural(molecule, width, height);
}

bool PictureWriter::AllAtOnePoint(CMolecule& molecule)
{
    const int atoms = molecule.GetNumAtoms();
    if (atoms < 2) {
        return false;
    }
    const Atom& first = molecule.GetAtomAt(0);
    for (int i = 1; i < atoms; ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        if (atom.GetX() != first.GetX() || atom.GetY() != first.GetY()) {
            return false;
        }
    }
    return true;
}

void PictureWriter::LoadFonts(Format format)
{
    // Ammonium: a label with a subscript and a superscript, so both fonts load.
    const char kAmmonium[] =
        "ammonium\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0\n"
        "    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  1  2  1  0\nM  END\n";
    CMolecule molecule;
    molecule.ParseLines(kAmmonium);
    molecule.SetDrawingStyle(DrawingStyle::Modern());
    QByteArray bytes;
    PngEncoder png;
    render(molecule, PictureSize::kSmallestSide, PictureSize::kSmallestSide, format, false, png, bytes);
}

PictureWriter::PictureWriter(bool withNumbers, const DrawingStyle& style)
    : m_withNumbers(withNumbers), m_style(style), m_png(std::make_unique<PngEncoder>())
{
}

PictureWriter::~PictureWriter() = default;

bool PictureWriter::Write(CMolecule& molecule, int width, int height, Format format, const std::string& path)
{
    QByteArray bytes;
    molecule.SetDrawingStyle(m_style);
    if (!render(molecule, width, height, format, m_withNumbers, *m_png, bytes) || bytes.isEmpty()) {
        m_reason = "the picture could not be drawn";
        return false;
    }
    return OutputFile::Write(path, bytes.constData(), static_cast<size_t>(bytes.size()), m_reason);
}
