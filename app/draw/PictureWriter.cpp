// SPDX-License-Identifier: BSD-3-Clause
#include "app/draw/PictureWriter.h"

#include "app/draw/OutputFile.h"
#include "molecule/CMolecule.h"

namespace {

std::string lowerCase(std::string text)
{
    for (char& ch : text) {
        // Only A to Z change, whatever the locale; other bytes, UTF-8 included, pass through as
        // they are.
        ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return text;
}

}  // namespace

PictureWriter::Format PictureWriter::FormatOf(const std::string& path)
{
    return MoleculePicture::FormatOf(path);
}

PictureWriter::Format PictureWriter::FormatNamed(const std::string& name)
{
    const std::string lower = lowerCase(name);
    // Unknown is left out because its extension has no dot to skip: one past its start would lie
    // beyond the terminator.
    for (Format format : {Format::Png, Format::Svg, Format::Pdf}) {
        // The + 1 steps over the dot, so "SVG" becomes "svg" and matches ".svg" from its second
        // character.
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
    MoleculePicture::NaturalSize(molecule, width, height);
}

bool PictureWriter::AllAtOnePoint(CMolecule& molecule)
{
    const int atoms = molecule.GetNumAtoms();
    // A lone atom has nothing to coincide with, so it never counts as lacking coordinates.
    if (atoms < 2) {
        return false;
    }
    const Atom& first = molecule.GetAtomAt(0);
    for (int i = 1; i < atoms; ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        // The comparison is exact, and one atom off the first one's position settles it; z is not
        // looked at.
        if (atom.GetX() != first.GetX() || atom.GetY() != first.GetY()) {
            return false;
        }
    }
    return true;
}

PictureWriter::PictureWriter(bool withNumbers, const DrawingStyle& style)
{
    m_options.style = style;
    m_options.withNumbers = withNumbers;
}

bool PictureWriter::Write(CMolecule& molecule, int width, int height, Format format, const std::string& path)
{
    // Only the size changes from call to call; style and numbering stay as the constructor set
    // them.
    m_options.width = width;
    m_options.height = height;
    std::string bytes;
    // Drawing finishes in memory first, so a molecule that cannot be drawn leaves the file at path
    // untouched.
    return MoleculePicture::ToBytes(molecule, format, m_options, bytes, m_reason) &&
           OutputFile::Write(path, bytes.data(), bytes.size(), m_reason);
}
