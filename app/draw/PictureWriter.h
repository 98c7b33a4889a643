#pragma once

#include <string>

class CMolecule;

// Draws a molecule over a whole picture file: PNG, SVG or PDF, chosen by the
// file's extension. Sizes are in pixels; SVG and PDF take the same size at
// 96 pixels per inch. Needs a QGuiApplication for the fonts.
class PictureWriter {
public:
    enum class Format { Png, Svg, Pdf, Unknown };

    // The format named by path's extension, in any letter case.
    static Format FormatOf(const std::string& path);

    PictureWriter(int width, int height, bool withNumbers);
    // Writes the picture to path, replacing the file only when the whole
    // picture was written; false, with Reason() set, when it cannot be.
    bool Write(CMolecule& molecule, const std::string& path, Format format);
    const std::string& Reason() const { return m_reason; }

private:
    int m_width;
    int m_height;
    bool m_withNumbers;
    std::string m_reason;
};
