// SPDX-License-Identifier: BSD-3-Clause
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

namespace {

// Modern pictures, drawn as the tool draws them.
std::vector<CPoint> drawModern(QImage& image, CMolecule& molecule, bool groups = false)
{
    molecule.SetDrawingStyle(DrawingStyle::Modern());
    std::vector<CPoint> atoms;
    QtDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    const CRect surface = dc.SurfaceRect();
    if (groups) {
        molecule.DrawSelectionsAndGroups(&dc, surface, 0xFFFFFF);
    } else {
        molecule.Draw(&dc, surface, 0xFFFFFF);
    }
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        CPoint p = MoleculeTestAccess::getAtomCoords(molecule, i);
        dc.LPtoDP(&p);
        atoms.push_back(p);
    }
    return atoms;
}

bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Dark pixels across a horizontal bond at column x.
int strokeThickness(const QImage& image, int x, int y)
{
    int dark = 0;
    for (int dy = -80; dy <= 80; ++dy) {
        dark += isDark(image, x, y + dy) ? 1 : 0;
    }
    return dark;
}

TEST(ModernPixels, OxygenIsRedAndItsBondHalfTooWhileTheLabelCellStaysOpen)
{
    CMolecule methanol = read(kMethanol);
    QImage image = whiteImage(600, 400);
    const std::vector<CPoint> atoms = drawModern(image, methanol);
    int red = 0;
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            red += isReddish(image.pixel(atoms[1].x + dx, atoms[1].y + dy)) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);                                           // the O's strokes
    EXPECT_EQ(image.pixel(atoms[1].x, atoms[1].y), qRgb(255, 255, 255));  // no bond inside it
    const int quarter = (atoms[1].x - atoms[0].x) / 4;
    EXPECT_TRUE(isReddish(image.pixel(atoms[1].x - quarter - quarter / 2, atoms[1].y)));
    EXPECT_EQ(qGray(image.pixel(atoms[0].x + quarter, atoms[0].y)), 0);  // black near the carbon
}

TEST(ModernPixels, StrokesGrowWithThePicture)
{
    CMolecule propane = read(kEthene);
    QImage small = whiteImage(300, 200);
    const std::vector<CPoint> a = drawModern(small, propane);
    QImage large = whiteImage(900, 600);
    const std::vector<CPoint> b = drawModern(large, propane);
    // Each line of the double bond: thicker by about the ratio of the sizes.
    const int thin = strokeThickness(small, (a[0].x + a[1].x) / 2, a[0].y) / 2;
    const int thick = strokeThickness(large, (b[0].x + b[1].x) / 2, b[0].y) / 2;
    EXPECT_GE(thin, 1);
    EXPECT_GE(thick, 2 * thin);
}

TEST(ModernPixels, AWedgeWidensTowardsItsSecondAtom)
{
    CMolecule propane = read(kMethanol);
    propane.GetAtomAt(1).m_id = "C";
    propane.GetBondAt(0).m_stereo = 1;
    QImage image = whiteImage(600, 400);
    const std::vector<CPoint> atoms = drawModern(image, propane);
    const int length = atoms[1].x - atoms[0].x;
    const int near = atoms[0].x + length / 10;
    const int far = atoms[1].x - length / 10;
    const int halfWidth = length / 10;  // the wedge is a quarter of the bond wide at its base
    EXPECT_TRUE(isDark(image, far, atoms[1].y + halfWidth / 2));
    EXPECT_TRUE(isDark(image, far, atoms[1].y - halfWidth / 2));
    EXPECT_FALSE(isDark(image, near, atoms[0].y + halfWidth / 2));
}

TEST(ModernPixels, AGroupHaloLiesBehindItsLabelsWhichStayLegible)
{
    CMolecule methanol = read(kMethanol);
    methanol.AddNewMethod(1, "m");
    methanol.SetCurrentMethod(1);
    Array<int> atoms;
    atoms.Add(0);
    atoms.Add(1);
    methanol.SetAtomsForFuncGroup(1, "alcohol", atoms);  // key 0: RGB(255, 0, 128)
    QImage image = whiteImage(600, 400);
    const std::vector<CPoint> at = drawModern(image, methanol, true);
    // Just off the bond, a light tint of the group's colour.
    const QRgb halo = image.pixel((at[0].x + at[1].x) / 2, at[0].y + 12);
    EXPECT_GT(qRed(halo), 230);
    EXPECT_LT(qGreen(halo), 220);
    EXPECT_GT(qGreen(halo), 150);
    // The O is drawn over the halo, still red.
    int red = 0;
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            red += isReddish(image.pixel(at[1].x + dx, at[1].y + dy)) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
}

}  // namespace
