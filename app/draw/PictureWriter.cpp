#include "app/draw/PictureWriter.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "molecule/CMolecule.h"
#include "platform/qt/QtDC.h"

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

}  // namespace

PictureWriter::Format PictureWriter::FormatOf(const std::string& path)
{
    const std::string lower = lowerCase(path);
    if (endsWith(lower, ".png")) {
        return Format::Png;
    }
    if (endsWith(lower, ".svg")) {
        return Format::Svg;
    }
    return endsWith(lower, ".pdf") ? Format::Pdf : Format::Unknown;
}

PictureWriter::PictureWriter(int width, int height, bool withNumbers)
    : m_width(width), m_height(height), m_withNumbers(withNumbers)
{
}

bool PictureWriter::Write(CMolecule& molecule, const std::string& path, Format format)
{
    QSaveFile file(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    if (!file.open(QIODevice::WriteOnly)) {
        m_reason = file.errorString().toStdString();
        return false;
    }
    bool painted = false;
    if (format == Format::Png) {
        QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        painted = paintOn(image, molecule, m_withNumbers) && image.save(&file, "PNG");
    } else if (format == Format::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(m_width, m_height));
        svg.setViewBox(QRect(0, 0, m_width, m_height));
        svg.setResolution(kPixelsPerInch);
        painted = paintOn(svg, molecule, m_withNumbers);
    } else if (format == Format::Pdf) {
        QPdfWriter pdf(&file);
        pdf.setResolution(kPixelsPerInch);
        pdf.setPageSize(QPageSize(QSizeF(m_width * 72.0 / kPixelsPerInch, m_height * 72.0 / kPixelsPerInch),
                                  QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        painted = paintOn(pdf, molecule, m_withNumbers);
    }
    if (!painted || !file.commit()) {
        m_reason = painted ? file.errorString().toStdString() : "the picture could not be drawn";
        return false;
    }
    return true;
}
