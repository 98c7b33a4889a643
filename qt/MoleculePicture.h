// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "platform/Api.h"
#include "render/DrawingStyle.h"

class QImage;
class QPainter;
class QRect;

namespace kelvane {

class CMolecule;

// How MoleculePicture draws: the size, the style and the ground.
struct PictureOptions {
    // The picture's size in pixels (SVG and PDF take it at 96 pixels per
    // inch); 0 in either side: the natural size (MoleculePicture::NaturalSize).
    int width = 0;
    int height = 0;
    // Drawn in this style; the molecule's own style is back afterwards.
    DrawingStyle style = DrawingStyle::Modern();
    // User numbers instead of element labels.
    bool withNumbers = false;
    // The ground and the fill of the label cells, as 0x00BBGGRR.
    unsigned long background = 0xFFFFFF;
};

// Draws a molecule as a whole picture in a few lines: to a file, to the
// bytes of a PNG, SVG or PDF file, into a QImage or into a rectangle of a
// QPainter the host owns. Text needs a QGuiApplication (or a QApplication):
// without one every call fails with a reason saying so and draws nothing;
// none is made here, since only the host knows its platform and arguments.
// (With no display, QT_QPA_PLATFORM=offscreen serves.) A failing call sets
// reason and keeps the molecule as it was. PNG files are written by
// PngEncoder; a thread that draws one keeps its image and the encoder's
// buffers for the next (about 1 MB at 300 x 300 pixels).
class KELVANE_API MoleculePicture {
public:
    // A picture's file format; Unknown for a name none of them takes.
    enum class Format { Png, Svg, Pdf, Unknown };

    // The format named by path's extension (.png, .svg, .pdf) in any letter case.
    static Format FormatOf(const std::string& path);
    // The size the tool draws at: the average bond at 40 pixels, each side
    // a multiple of 4 between 120 and 2400.
    static void NaturalSize(CMolecule& molecule, int& width, int& height);

    // The file's bytes of the picture in format.
    static bool ToBytes(CMolecule& molecule, Format format, const PictureOptions& options, std::string& bytes,
                        std::string& reason);
    // Writes the picture to path in the format its extension names; an
    // existing file is replaced only once the whole picture is drawn.
    static bool ToFile(CMolecule& molecule, const std::string& path, const PictureOptions& options,
                       std::string& reason);
    // A new image of the options' size (natural when 0) with the picture.
    static bool ToImage(CMolecule& molecule, const PictureOptions& options, QImage& image, std::string& reason);
    // Draws over target (in the painter's coordinates, its transform
    // applied) of an active painter, on the options' ground; the options'
    // size is not used. The painter's state is as it was afterwards.
    static bool Paint(CMolecule& molecule, QPainter& painter, const QRect& target, const PictureOptions& options,
                      std::string& reason);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MoleculePicture;
using kelvane::PictureOptions;
#endif
