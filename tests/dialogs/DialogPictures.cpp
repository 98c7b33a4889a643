// Writes screenshots of the functional-group dialog and of both pages of
// the group-and-numbering sheet, each at its template size, on caffeine
// with a group set: kelvane_dialog_pictures <output folder>.

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "dialogs/CDialogMolGroup.h"
#include "dialogs/CPageFuncGroup.h"
#include "dialogs/CPageNumberAtoms.h"
#include "dialogs/ResourceIds.h"
#include "molecule/CMolFile.h"
#include "molecule/CMolecule.h"
#include "platform/qt/CPropertySheet.h"

namespace {

bool save(QWidget* widget, const QString& path)
{
    QApplication::processEvents();
    const bool saved = widget && widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvane_dialog_pictures OUTPUT_FOLDER\n");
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
    Array<int> atoms;
    atoms.Add(0);
    atoms.Add(1);
    molecule.SetAtomsForFuncGroup(1, "carbonyl", atoms);
    molecule.SetCurrentMethod(1);

    bool ok = true;
    CDialogMolGroup dialog(molecule, nullptr);
    ok = dialog.Create(IDD_DIALOG_MOLGROUP) && save(dialog.GetSafeHwnd(), out.filePath("dialog-13133.png")) && ok;
    dialog.DestroyWindow();

    // The sheet as CDialogGroupAndNumber::DoModal builds it, without its loop.
    CPropertySheet sheet("Hello");
    CPageFuncGroup groupsPage(&molecule);
    CPageNumberAtoms numberPage(&molecule);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&groupsPage);
    sheet.AddPage(&numberPage);
    ok = sheet.Create() && save(sheet.GetSafeHwnd(), out.filePath("sheet-page-107.png")) && ok;
    ok = sheet.SetActivePage(1) && save(sheet.GetSafeHwnd(), out.filePath("sheet-page-13134.png")) && ok;
    sheet.DestroyWindow();
    return ok ? 0 : 1;
}
