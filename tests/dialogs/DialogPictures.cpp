// Writes screenshots of the functional-group dialog and of both pages of
// the group-and-numbering sheet, each at its template size and grown, on
// caffeine with a group set: kelvane_dialog_pictures <output folder>.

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
    ok = dialog.Create(IDD_DIALOG_MOLGROUP) && save(dialog.GetSafeHwnd(), out.filePath("dialog-13133")) && ok;
    dialog.DestroyWindow();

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
    return ok ? 0 : 1;
}
