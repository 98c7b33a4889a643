// SPDX-License-Identifier: BSD-3-Clause
// Drawing without a Qt application fails with the reason, never aborts
// inside Qt: each call of MoleculePicture, with no QGuiApplication made.
#include <cstdio>
#include <string>

#include <QImage>
#include <QPainter>

#include "molecule/CMolecule.h"
#include "qt/MoleculePicture.h"

// Makes four MoleculePicture calls and answers through the exit code: 0 when each of them returned
// false with the expected reason, 1 otherwise. Call i stores its result in drawn[i] and its text
// in reasons[i], so the loop can check both together and name the call that went wrong.
int main()
{
    CMolecule molecule;
    if (!molecule.ParseLines("water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                             "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n")) {
        return 1;
    }
    const std::string expected = "drawing needs a QGuiApplication";
    std::string bytes;
    std::string reasons[4];
    QImage image;
    QImage target(10, 10, QImage::Format_RGB32);
    // The painter is active on a real image, so Paint has no cause to fail other than the absent
    // application.
    QPainter painter(&target);
    const bool drawn[4] = {
        MoleculePicture::ToBytes(molecule, MoleculePicture::Format::Svg, PictureOptions(), bytes, reasons[0]),
        MoleculePicture::ToFile(molecule, "never-written.png", PictureOptions(), reasons[1]),
        MoleculePicture::ToImage(molecule, PictureOptions(), image, reasons[2]),
        MoleculePicture::Paint(molecule, painter, QRect(0, 0, 10, 10), PictureOptions(), reasons[3]),
    };
    for (int i = 0; i < 4; ++i) {
        // Only the start of the reason is compared: more text may follow, but an empty or shorter
        // reason is a mismatch.
        if (drawn[i] || reasons[i].compare(0, expected.size(), expected) != 0) {
            std::fprintf(stderr, "call %d: drawn %d, reason '%s'\n", i, drawn[i] ? 1 : 0, reasons[i].c_str());
            return 1;
        }
    }
    return 0;
}
