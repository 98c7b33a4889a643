// SPDX-License-Identifier: BSD-3-Clause
// The gallery: writes each molecule (by default those of examples/gallery/)
// as pictures to look at, in the classic and the modern style: with labels,
// with numbers, and with a selection and its functional groups, as PNG and
// SVG, named NAME-STYLE-VIEW.png.
//
//   kelvane_render_pictures <output folder> [molfile ...]

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <string>
#include <vector>

#include "groups/FunctionalGroupCatalogue.h"
#include "molecule/CMolecule.h"
#include "qt/QtDC.h"

namespace {

enum class View { Labels, Numbers, Groups };

const QSize kPictureSize(600, 400);

// The catalogue's functional groups of the molecule as groups of the
// current method (two atoms at each end of the list where it finds none),
// and a selection of the atoms of no group, up to a quarter of all.
void addOverlays(CMolecule& molecule)
{
    const int n = molecule.GetNumAtoms();
    molecule.AddNewMethod(1, "pictures");
    molecule.SetCurrentMethod(1);
    std::vector<bool> grouped(static_cast<size_t>(n), false);
    int number = 0;
    for (const FunctionalGroupCatalogue::Occurrence& found : FunctionalGroupCatalogue::Find(molecule)) {
        Array<int> atoms;
        for (const int index : found.atoms) {
            atoms.Add(index);
            grouped[static_cast<size_t>(index)] = true;
        }
        CString name(FunctionalGroupCatalogue::Names()[static_cast<size_t>(found.group)]);
        if (++number > 1) {
            name += CString(" " + std::to_string(number));
        }
        molecule.SetAtomsForFuncGroup(1, name, atoms);
    }
    if (number == 0) {
        Array<int> first;
        Array<int> last;
        for (int i = 0; i < 2 && i < n; ++i) {
            first.Add(i);
            last.Add(n - 1 - i);
            grouped[static_cast<size_t>(i)] = grouped[static_cast<size_t>(n - 1 - i)] = true;
        }
        molecule.SetAtomsForFuncGroup(1, "first", first);
        molecule.SetAtomsForFuncGroup(1, "last", last);
    }
    for (int i = 0, selected = 0; i < n && selected < (n + 3) / 4; ++i) {
        if (!grouped[static_cast<size_t>(i)]) {
            molecule.SetAtomSelection(i, true);
            ++selected;
        }
    }
}

// Draws the view over the whole surface of dc.
void paint(QtDC& dc, CMolecule& molecule, View view)
{
    dc.SetMapMode(MM_HIMETRIC);
    const CRect client = dc.SurfaceRect();
    switch (view) {
    case View::Labels:
        molecule.Draw(&dc, client, 0xFFFFFF);
        break;
    case View::Numbers:
        molecule.DrawWithNumbers(&dc, client, 0xFFFFFF);
        break;
    case View::Groups:
        molecule.DrawSelectionsAndGroups(&dc, client, 0xFFFFFF);
        break;
    }
}

// The PNG and the SVG picture of one view, each on a white ground.
bool writePictures(CMolecule& molecule, const QString& stem, View view)
{
    QImage image(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QtDC dc(&image);
        paint(dc, molecule, view);
    }
    QSvgGenerator svg;
    svg.setFileName(stem + ".svg");
    svg.setSize(kPictureSize);
    svg.setViewBox(QRect(QPoint(0, 0), kPictureSize));
    svg.setResolution(96);
    {
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), kPictureSize), Qt::white);
        QtDC dc(&painter);
        paint(dc, molecule, view);
    }
    return image.save(stem + ".png");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvane_render_pictures <output folder> [molfile ...]\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        files << QString::fromLocal8Bit(argv[i]);
    }
    if (files.isEmpty()) {
        const QDir examples(QStringLiteral(KELVANE_SOURCE_DIR "/examples/gallery"));
        for (const QString& name : examples.entryList({"*.mol"}, QDir::Files, QDir::Name)) {
            files << examples.filePath(name);
        }
    }
    int failures = 0;
    for (const QString& file : files) {
        QFile input(file);
        CMolecule molecule;
        const QByteArray bytes = input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
        if (bytes.isEmpty() || !molecule.ParseLines(CString(bytes.constData(), static_cast<int>(bytes.size())))) {
            std::fprintf(stderr, "cannot read %s\n", file.toLocal8Bit().constData());
            ++failures;
            continue;
        }
        addOverlays(molecule);
        for (const auto& [style, name] : {std::pair{DrawingStyle::Classic(), "classic"},
                                          std::pair{DrawingStyle::Modern(), "modern"}}) {
            const QString stem = output.filePath(QFileInfo(file).completeBaseName() + "-" + name);
            molecule.SetDrawingStyle(style);
            const bool written = writePictures(molecule, stem + "-labels", View::Labels) &&
                                 writePictures(molecule, stem + "-numbers", View::Numbers) &&
                                 writePictures(molecule, stem + "-groups", View::Groups);
            failures += written ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
