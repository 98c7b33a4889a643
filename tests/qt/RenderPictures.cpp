// Writes each molecule of examples/ as pictures to look at: with labels,
// with numbers, and with a selection and two groups, as PNG and SVG.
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

#include "molecule/CMolecule.h"
#include "qt/QtDC.h"

namespace {

enum class View { Labels, Numbers, Groups };

const QSize kPictureSize(600, 400);

// Two groups of the current method, the first two atoms and the last two,
// and a selection of the atoms between them (up to a quarter of all).
void addOverlays(CMolecule& molecule)
{
    const int n = molecule.GetNumAtoms();
    molecule.AddNewMethod(1, "pictures");
    molecule.SetCurrentMethod(1);
    for (int i = 2; i < n - 2 && i < 2 + (n + 3) / 4; ++i) {
        molecule.SetAtomSelection(i, true);
    }
    Array<int> first;
    Array<int> last;
    for (int i = 0; i < 2 && i < n; ++i) {
        first.Add(i);
        last.Add(n - 1 - i);
    }
    molecule.SetAtomsForFuncGroup(1, "first", first);
    molecule.SetAtomsForFuncGroup(1, "last", last);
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
        const QDir examples(QStringLiteral(KELVANE_SOURCE_DIR "/examples"));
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
        const QString stem = output.filePath(QFileInfo(file).completeBaseName());
        addOverlays(molecule);
        const bool written = writePictures(molecule, stem + "-labels", View::Labels) &&
                             writePictures(molecule, stem + "-numbers", View::Numbers) &&
                             writePictures(molecule, stem + "-groups", View::Groups);
        failures += written ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
