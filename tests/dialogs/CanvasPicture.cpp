// SPDX-License-Identifier: BSD-3-Clause
// Writes a picture of the canvas in its dialog, with a molecule, a selection
// and two groups, for a person to look at: kelvane_canvas_picture <file.png>.

#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "CanvasHost.h"
#include "molecule/CMolecule.h"
#include "molecule/CMolFile.h"

// Loads a molecule from a file, gives it a method, two groups and a selection, shows it in the
// host dialog and saves a picture of the window. It returns 2 for wrong usage and 1 when reading,
// creating the dialog or writing fails.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <molfile> <picture.png>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    CMolFile file;
    CMolecule molecule;
    if (file.Load(argv[1]) <= 0 || !molecule.ParseLines(file.GetText())) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    molecule.AddNewMethod(1, "NMR");
    molecule.SetCurrentMethod(1);
    Array<int> first;
    Array<int> second;
    for (int i = 0; i < 3 && i < molecule.GetNumAtoms(); ++i) {
        first.Add(i);
    }
    // Takes the last three atoms, but none below index 3, so the groups share no atom. Eight atoms
    // give 5, 6 and 7; with five the loop would start at 2 and the group stays empty.
    for (int i = molecule.GetNumAtoms() - 3; i >= 3 && i < molecule.GetNumAtoms(); ++i) {
        second.Add(i);
    }
    molecule.SetAtomsForFuncGroup(1, "first", first);
    molecule.SetAtomsForFuncGroup(1, "second", second);
    for (int i = 4; i < 7 && i < molecule.GetNumAtoms(); ++i) {
        molecule.SetAtomSelection(i, true);
    }

    dialog_test::registerCanvasHostTemplate();
    dialog_test::CanvasHost host(&molecule);
    if (!host.Create(dialog_test::kCanvasHostTemplate)) {
        std::fprintf(stderr, "no dialog\n");
        return 1;
    }
    // Lets the new window handle its pending events before it is grabbed.
    QApplication::processEvents();
    if (!host.GetSafeHwnd()->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
