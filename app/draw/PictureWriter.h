// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "qt/MoleculePicture.h"
#include "render/DrawingStyle.h"

namespace kelvane {
class CMolecule;
}
using kelvane::CMolecule;

// Draws a molecule over a whole picture, PNG, SVG or PDF, through the Qt
// layer's MoleculePicture, and writes it as the tool does. Sizes are in
// pixels; SVG and PDF take the same size at 96 pixels per inch. Needs a
// QGuiApplication for the fonts; one writer per thread or process.
class PictureWriter {
public:
    using Format = MoleculePicture::Format;

    // The format named by path's extension, in any letter case.
    static Format FormatOf(const std::string& path);
    // The format of a name such as "svg", in any letter case.
    static Format FormatNamed(const std::string& name);
    // The file name extension of a format, with its dot.
    static const char* Extension(Format format);
    // The size at which the molecule's average bond is drawn at a fixed
    // length, each side held between a smallest and a largest picture.
    static void NaturalSize(CMolecule& molecule, int& width, int& height);
    // True for two or more atoms that all stand at one point: a file
    // written without 2D coordinates.
    static bool AllAtOnePoint(CMolecule& molecule);

    PictureWriter(bool withNumbers, const DrawingStyle& style);
    // Draws the picture in the writer's style and writes it to path ("-":
    // standard output) as OutputFile does; false, with Reason() set, when it
    // cannot be.
    bool Write(CMolecule& molecule, int width, int height, Format format, const std::string& path);
    const std::string& Reason() const { return m_reason; }

private:
    PictureOptions m_options;
    std::string m_reason;
};
