// SPDX-License-Identifier: BSD-3-Clause
#include <cstdlib>
#include <optional>

#include <pybind11/stl.h>
#include <QGuiApplication>

#include "python/Bindings.h"
#include "qt/MoleculePicture.h"
#include "render/DrawingStyle.h"

namespace py = pybind11;

namespace kelvane {

namespace {

// As the tool's draw --size allows.
constexpr int kLargestSide = 8192;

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

// The picture's bytes, at the natural size for the sides not given. The
// style is the picture's, not the molecule's: the molecule keeps its own.
py::bytes picture(PyMolecule& self, MoleculePicture::Format format, std::optional<int> width,
                  std::optional<int> height, const DrawingStyle& style)
{
    for (std::optional<int> side : {width, height}) {
        if (side && (*side < 1 || *side > kLargestSide)) {
            throw py::value_error("width and height must be from 1 to " + std::to_string(kLargestSide) + " pixels");
        }
    }
    int naturalWidth = 0;
    int naturalHeight = 0;
    MoleculePicture::NaturalSize(self.molecule, naturalWidth, naturalHeight);
    PictureOptions options;
    options.width = width.value_or(naturalWidth);
    options.height = height.value_or(naturalHeight);
    options.style = style;
    ensureApplication();
    std::string bytes;
    std::string reason;
    if (!MoleculePicture::ToBytes(self.molecule, format, options, bytes, reason) || bytes.empty()) {
        throw std::runtime_error("the picture could not be drawn: " + reason);
    }
    return py::bytes(bytes);
}

py::str svgOf(PyMolecule& self, std::optional<int> width, std::optional<int> height, const std::string& style,
             bool color)
{
    return py::str(
        picture(self, MoleculePicture::Format::Svg, width, height, styleNamed(style, color)).attr("decode")("utf-8"));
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
               bool color) {
                return picture(self, MoleculePicture::Format::Png, width, height, styleNamed(style, color));
            },
            py::arg("width") = py::none(), py::arg("height") = py::none(), py::arg("style") = "modern",
            py::arg("color") = true, "The structure as PNG bytes, at 96 pixels per inch; style as for to_svg.")
        .def("_repr_svg_", [](PyMolecule& self) { return svgOf(self, std::nullopt, std::nullopt, "modern", true); });
}

}  // namespace kelvane
