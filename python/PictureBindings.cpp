// SPDX-License-Identifier: BSD-3-Clause
#include <cstdlib>
#include <optional>

#include <pybind11/stl.h>
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "python/Bindings.h"
#include "qt/QtDC.h"
#include "render/DrawingStyle.h"
#include "render/PictureSize.h"

namespace py = pybind11;

namespace kelvane {

namespace {

constexpr int kPixelsPerInch = 96;
// 96 pixels per inch in the unit QImage keeps its resolution in.
constexpr int kDotsPerMeter = 3780;
// As the tool's draw --size allows.
constexpr int kLargestSide = 8192;
constexpr COLORREF kWhite = 0xFFFFFF;

enum class Format { Png, Svg };

// Fonts need a Qt application. A caller that made none (a script, a
// notebook, a worker process) gets one drawn off screen, unless it chose a
// platform of its own. It lives as long as the process. The platform is set
// through os.environ, which sets it for Qt too, so the caller sees it.
void ensureApplication()
{
    if (QCoreApplication::instance()) {
        return;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) {
        py::module_::import("os").attr("environ")["QT_QPA_PLATFORM"] = "offscreen";
    }
    static int argc = 1;
    static char name[] = "kelvane";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// "modern" or "classic", as the tool's --style names them.
DrawingStyle styleNamed(const std::string& name, bool color)
{
    if (name == "modern") {
        return DrawingStyle::Modern(color);
    }
    if (name == "classic") {
        return DrawingStyle::Classic();
    }
    throw py::value_error("style must be \"modern\" or \"classic\", not \"" + name + "\"");
}

bool paintOn(QPaintDevice& device, PyMolecule& self, const DrawingStyle& style)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(QRect(0, 0, device.width(), device.height()), Qt::white);
    QtDC dc(&painter);
    dc.SetMapMode(MM_HIMETRIC);
    // The style is the picture's, not the molecule's: the molecule keeps its own.
    const DrawingStyle own = self.molecule.GetDrawingStyle();
    self.molecule.SetDrawingStyle(style);
    self.molecule.Draw(&dc, dc.SurfaceRect(), kWhite);
    self.molecule.SetDrawingStyle(own);
    return painter.end();
}

// The picture's bytes, at the natural size for the sides not given.
struct PictureOptions {
    std::optional<int> width;
    std::optional<int> height;
    DrawingStyle style;
};

py::bytes picture(PyMolecule& self, Format format, const PictureOptions& options)
{
    const std::optional<int> width = options.width;
    const std::optional<int> height = options.height;
    for (std::optional<int> side : {width, height}) {
        if (side && (*side < 1 || *side > kLargestSide)) {
            throw py::value_error("width and height must be from 1 to " + std::to_string(kLargestSide) + " pixels");
        }
    }
    int naturalWidth = 0;
    int naturalHeight = 0;
    PictureSize::Natural(self.molecule, naturalWidth, naturalHeight);
    const QSize size(width.value_or(naturalWidth), height.value_or(naturalHeight));
    ensureApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (format == Format::Png) {
        QImage image(size, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        drawn = !image.isNull() && paintOn(image, self, options.style) && image.save(&buffer, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(kPixelsPerInch);
        drawn = paintOn(svg, self, options.style);
    }
    if (!drawn || bytes.isEmpty()) {
        throw std::runtime_error("the picture could not be drawn");
    }
    return py::bytes(bytes.constData(), static_cast<size_t>(bytes.size()));
}

py::str svgOf(PyMolecule& self, std::optional<int> width, std::optional<int> height, const std::string& style,
             bool color)
{
    return py::str(picture(self, Format::Svg, {width, height, styleNamed(style, color)}).attr("decode")("utf-8"));
}

}  // namespace

void BindPictures(MoleculeClass& molecule)
{
    molecule
        .def("to_svg", &svgOf, py::arg("width") = py::none(), py::arg("height") = py::none(),
             py::arg("style") = "modern", py::arg("color") = true,
             "The structure as an SVG document; sizes in pixels, a side not given at the size that shows the "
             "average bond 40 pixels long; style \"modern\" (heteroatoms in colour unless color is false) or "
             "\"classic\".")
        .def(
            "to_png",
            [](PyMolecule& self, std::optional<int> width, std::optional<int> height, const std::string& style,
               bool color) { return picture(self, Format::Png, {width, height, styleNamed(style, color)}); },
            py::arg("width") = py::none(), py::arg("height") = py::none(), py::arg("style") = "modern",
            py::arg("color") = true, "The structure as PNG bytes, at 96 pixels per inch; style as for to_svg.")
        .def("_repr_svg_", [](PyMolecule& self) { return svgOf(self, std::nullopt, std::nullopt, "modern", true); });
}

}  // namespace kelvane
