#include "app/draw/PictureWriter.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "app/draw/OutputFile.h"
#include "app/draw/PngEncoder.h"
#include "molecule/CMolecule.h"
#include "qt/QtDC.h"
// The room the drawing leaves around the atoms, which the natural size keeps.
#include "render/LabelGeometry.h"

namespace {

constexpr int kPixelsPerInch = 96;
// 96 pixels per inch in the unit QImage keeps its resolution in.
constexpr int kDotsPerMeter = 3780;
constexpr COLORREF kWhite = 0xFFFFFF;

// The natural size: this many pixels per average bond, each side from the
// smallest to the largest picture. Without a bond to measure, a bond is
// taken as 1.5 molfile units, the usual length in written coordinates.
constexpr double kBondPixels = 40.0;
constexpr double kUsualBondUnits = 1.5;
constexpr int kSmallestSide = 120;
constexpr int kLargestSide = 2400;
static_assert(kSmallestSide % 4 == 0 && kLargestSide % 4 == 0, "sides are whole points");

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

// The mean length of the bonds whose ends name atoms; 0 without one.
double averageBondLength(CMolecule& molecule)
{
    double total = 0.0;
    int counted = 0;
    const int atoms = molecule.GetNumAtoms();
    for (int j = 0; j < molecule.GetNumBonds(); ++j) {
        const Bond& bond = molecule.GetBondAt(j);
        if (bond.GetAtom1() < 1 || bond.GetAtom1() > atoms || bond.GetAtom2() < 1 || bond.GetAtom2() > atoms) {
            continue;
        }
        const Atom& a = molecule.GetAtomAt(bond.GetAtom1() - 1);
        const Atom& b = molecule.GetAtomAt(bond.GetAtom2() - 1);
        total += std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY());
        ++counted;
    }
    const double average = counted > 0 ? total / counted : 0.0;
    return std::isfinite(average) ? average : 0.0;
}

// Sides are multiples of 4 pixels, which are whole points at 96 pixels per
// inch, so a PDF page takes exactly the size of the PNG and SVG pictures.
int side(double units, double pixelsPerUnit)
{
    const double pixels = units * pixelsPerUnit;
    if (!(pixels >= kSmallestSide)) {
        return kSmallestSide;
    }
    return pixels >= kLargestSide ? kLargestSide : 4 * static_cast<int>(std::lround(pixels / 4));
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
        return paintOn(image, molecule, withNumbers) && png.Encode(image, kDotsPerMeter, bytes);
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
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        minX = i == 0 ? atom.GetX() : std::min(minX, atom.GetX());
        maxX = i == 0 ? atom.GetX() : std::max(maxX, atom.GetX());
        minY = i == 0 ? atom.GetY() : std::min(minY, atom.GetY());
        maxY = i == 0 ? atom.GetY() : std::max(maxY, atom.GetY());
    }
    const double bond = averageBondLength(molecule);
    const double pixelsPerUnit = kBondPixels / (bond > 0.0 ? bond : kUsualBondUnits);
    width = side(maxX - minX + kelvane::kHorizontalMargin, pixelsPerUnit);
    height = side(maxY - minY + kelvane::kVerticalMargin, pixelsPerUnit);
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
    PngEncoder png;
    QByteArray bytes;
    render(molecule, kSmallestSide, kSmallestSide, format, false, png, bytes);
}

PictureWriter::PictureWriter(bool withNumbers) : m_withNumbers(withNumbers)
{
}

bool PictureWriter::Write(CMolecule& molecule, int width, int height, Format format, const std::string& path)
{
    QByteArray bytes;
    if (!render(molecule, width, height, format, m_withNumbers, m_png, bytes) || bytes.isEmpty()) {
        m_reason = "the picture could not be drawn";
        return false;
    }
    return OutputFile::Write(path, bytes.constData(), static_cast<size_t>(bytes.size()), m_reason);
}
