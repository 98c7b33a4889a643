#include <gtest/gtest.h>

#include <vector>

#include "QtImage.h"
#include "molecule/CMolecule.h"
#include "qt/QtDC.h"
#include "tests/support/MoleculeTestAccess.h"

namespace {

using namespace qt_test;

CMolecule read(const char* text)
{
    CMolecule molecule;
    EXPECT_TRUE(molecule.ParseLines(text));
    return molecule;
}

const char kPropane[] =
    "propane\n\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.5981    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\nM  END\n";

const char kMethanol[] =
    "methanol\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\nM  END\n";

const char kEthene[] =
    "ethene\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  2  0\nM  END\n";

// Draws the molecule over the whole image as the canvas does: the client
// rectangle converted to HIMETRIC, and returns the device position of each atom.
std::vector<CPoint> drawInto(QImage& image, CMolecule& molecule, COLORREF background)
{
    std::vector<CPoint> atoms;
    QtDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    const CRect client = dc.SurfaceRect();
    dc.SetMapMode(MM_TEXT);
    molecule.Draw(&dc, client, background);
    dc.SetMapMode(MM_HIMETRIC);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        CPoint p = MoleculeTestAccess::getAtomCoords(molecule, i);
        dc.LPtoDP(&p);
        atoms.push_back(p);
    }
    return atoms;
}

TEST(MoleculePixels, AtomsLieWhereTheMappingPutsThem)
{
    CMolecule propane = read(kPropane);
    QImage image = whiteImage(600, 400);
    const std::vector<CPoint> atoms = drawInto(image, propane, 0xFFFFFF);
    for (const CPoint& atom : atoms) {
        EXPECT_TRUE(darkNear(image, atom.x, atom.y)) << atom.x << "," << atom.y;
    }
    // The chain's middle atom is drawn higher; the picture is centred.
    EXPECT_LT(atoms[1].y, atoms[0].y);
    EXPECT_NEAR(atoms[0].x + atoms[2].x, 600, 2);
    EXPECT_FALSE(darkNear(image, 300, 390, 5));
}

TEST(MoleculePixels, LabelCellHidesTheBondBeneath)
{
    CMolecule methanol = read(kMethanol);
    QImage image = whiteImage(600, 400);
    const COLORREF yellow = RGB(255, 255, 0);
    const std::vector<CPoint> atoms = drawInto(image, methanol, yellow);
    // The bond runs to the oxygen's position, which lies inside the O's counter.
    EXPECT_EQ(image.pixel(atoms[1].x, atoms[1].y), rgbOf(yellow));
    EXPECT_TRUE(darkNear(image, (atoms[0].x + atoms[1].x) / 2, atoms[0].y));
    // The cell is a box of the background colour around the label.
    int yellowPixels = 0;
    for (int x = atoms[1].x - 40; x < atoms[1].x + 40; ++x) {
        yellowPixels += image.pixel(x, atoms[1].y - 5) == rgbOf(yellow) ? 1 : 0;
    }
    EXPECT_GT(yellowPixels, 10);
}

TEST(MoleculePixels, DoubleBondShowsTwoSeparateStrokes)
{
    CMolecule ethene = read(kEthene);
    QImage image = whiteImage(600, 400);
    const std::vector<CPoint> atoms = drawInto(image, ethene, 0xFFFFFF);
    const int x = (atoms[0].x + atoms[1].x) / 2;
    int strokes = 0;
    bool inStroke = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool dark = isDark(image, x, y);
        strokes += dark && !inStroke ? 1 : 0;
        inStroke = dark;
    }
    EXPECT_EQ(strokes, 2);
    EXPECT_FALSE(isDark(image, x, atoms[0].y));  // nothing on the axis
}

}  // namespace
