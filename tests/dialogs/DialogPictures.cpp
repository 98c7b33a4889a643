// SPDX-License-Identifier: BSD-3-Clause
// Writes screenshots of the functional-group dialog and of both pages of
// the group-and-numbering sheet, each at its template size and grown, on
// caffeine with a group set, in the classic style (the functional-group
// dialog in the modern style too); then the dialogs' canvas
// at 300 x 300 and 800 x 600 in both styles, on a molfile (penicillin by
// default) with its catalogue groups and one atom selected:
// kelvane_dialog_pictures <output folder> [molfile].

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "dialogs/CDialogMolGroup.h"
#include "dialogs/CMolGroupCanvas.h"
#include "groups/FunctionalGroupCatalogue.h"
#include "dialogs/CPageFuncGroup.h"
#include "dialogs/CPageNumberAtoms.h"
#include "dialogs/ResourceIds.h"
#include "molecule/CMolFile.h"
#include "molecule/CMolecule.h"
#include "qt/CPropertySheet.h"

namespace {

bool saveOne(QWidget* widget, const QString& path)
{
    QApplication::processEvents();
    const bool saved = widget && widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// The window at its template size (NAME.png), then grown (NAME-grown.png)
// and back.
bool save(QWidget* widget, const QString& path)
{
    if (!saveOne(widget, path + ".png")) {
        return false;
    }
    const QSize start = widget->size();
    widget->resize(start + QSize(420, 260));
    const bool grown = saveOne(widget, path + "-grown.png");
    widget->resize(start);
    QApplication::processEvents();
    return grown;
}

// The canvas alone in a window of each size and style.
bool saveCanvases(const QDir& out, const char* molfile)
{
    CMolFile file;
    CMolecule molecule;
    if (file.Load(molfile) <= 0 || !molecule.ParseLines(file.GetText())) {
        std::fprintf(stderr, "cannot read %s\n", molfile);
        return false;
    }
    molecule.AddNewMethod(1, "Reactivity");
    molecule.SetCurrentMethod(1);
    for (const FunctionalGroupCatalogue::Occurrence& found : FunctionalGroupCatalogue::Find(molecule)) {
        Array<int> atoms;
        for (const int index : found.atoms) {
            atoms.Add(index);
        }
        molecule.SetAtomsForFuncGroup(1, FunctionalGroupCatalogue::Names()[static_cast<size_t>(found.group)], atoms);
    }
    molecule.SetAtomSelection(0, true);
    bool ok = true;
    for (const QSize size : {QSize(300, 300), QSize(800, 600)}) {
        for (const bool modern : {false, true}) {
            molecule.SetDrawingStyle(modern ? DrawingStyle::Modern() : DrawingStyle::Classic());
            // The canvas owns the window it routes, and deletes it.
            CMolGroupCanvas canvas;
            auto* window = new QWidget;
            window->resize(size);
            canvas.SubclassWindow(window);
            canvas.m_molecule = &molecule;
            window->show();
            const QString name = QString("canvas-%1x%2-%3.png")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(modern ? "modern" : "classic");
            ok = saveOne(window, out.filePath(name)) && ok;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: kelvane_dialog_pictures OUTPUT_FOLDER [MOLFILE]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    CMolFile file;
    CMolecule molecule;
    if (file.Load(KELVANE_SOURCE_DIR "/examples/caffeine.mol") <= 0 || !molecule.ParseLines(file.GetText())) {
        std::fprintf(stderr, "cannot read caffeine\n");
        return 1;
    }
    molecule.AddNewMethod(1, "Reactivity");
    molecule.AddNewMethod(2, "A method with a long name that does not fit");
    // The C=O between the two ring nitrogens (atoms 7 and 8 of the file).
    Array<int> atoms;
    atoms.Add(6);
    atoms.Add(7);
    molecule.SetAtomsForFuncGroup(1, "carbonyl", atoms);
    molecule.SetCurrentMethod(1);

    bool ok = true;
    CDialogMolGroup dialog(molecule, nullptr);
    ok = dialog.Create(IDD_DIALOG_MOLGROUP) && save(dialog.GetSafeHwnd(), out.filePath("dialog-13133")) && ok;
    dialog.DestroyWindow();
    // As the tool's groups command shows it.
    molecule.SetDrawingStyle(DrawingStyle::Modern());
    CDialogMolGroup modernDialog(molecule, nullptr);
    ok = modernDialog.Create(IDD_DIALOG_MOLGROUP) &&
         save(modernDialog.GetSafeHwnd(), out.filePath("dialog-13133-modern")) && ok;
    modernDialog.DestroyWindow();
    molecule.SetDrawingStyle(DrawingStyle::Classic());

    // The sheet as CDialogGroupAndNumber::DoModal builds it, without its loop.
    CPropertySheet sheet("Hello");
    CPageFuncGroup groupsPage(&molecule);
    CPageNumberAtoms numberPage(&molecule);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&groupsPage);
    sheet.AddPage(&numberPage);
    ok = sheet.Create() && save(sheet.GetSafeHwnd(), out.filePath("sheet-page-107")) && ok;
    ok = sheet.SetActivePage(1) && save(sheet.GetSafeHwnd(), out.filePath("sheet-page-13134")) && ok;
    sheet.DestroyWindow();
    ok = saveCanvases(out, argc == 3 ? argv[2] : KELVANE_SOURCE_DIR "/examples/gallery/01-penicillin-g.mol") && ok;
    return ok ? 0 : 1;
}
