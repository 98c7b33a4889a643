// SPDX-License-Identifier: BSD-3-Clause
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "molecule/CMolecule.h"
#include "qt/QtDC.h"

// Draws water into an image and prints how many pixels the drawing darkened.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    CMolecule water;
    const char* text = "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                       "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0\nM  END\n";
    if (!water.ParseLines(text)) {
        return 1;
    }
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the device context's life before the pixels are read.
        QtDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        CRect surface(0, 0, image.width(), image.height());
        // Draw takes its rectangle in logical units, so the 200 by 100 pixels are converted, and
        // only after the mapping mode is set; earlier, the previous mode would apply.
        dc.DPtoLP(&surface);
        water.Draw(&dc, surface, 0xFFFFFF);
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The white background has grey value 255, so only drawn pixels can fall below 128.
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    std::printf("drawn %d\n", dark);
    return dark > 0 ? 0 : 1;
}
