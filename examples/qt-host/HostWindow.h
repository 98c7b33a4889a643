// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

#include <QMainWindow>

#include "HostMolecule.h"
#include "dialogs/CMolGroupCanvas.h"
#include "qt/CWnd.h"

class QLabel;

// The host's main window: File > Open... reads a molfile into the host's
// molecule, the library's canvas shows it, the Molecule menu opens the
// library's dialogs on it with this window as their parent, and the View
// menu chooses the drawing style (modern or classic, colour or not).
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    HostWindow();
    ~HostWindow() override;

    // Reads the molfile at path into a new molecule, which replaces the
    // shown one with its groups and numbering; false, with why in reason
    // and the shown molecule untouched, when it cannot be read.
    bool openMolfile(const QString& path, QString* reason = nullptr);
    HostMolecule& molecule() { return *m_molecule; }

private:
    void chooseMolfile();
    void defineFunctionalGroups();
    void renumberAtoms();
    void showSummary();
    void setStyle(bool modern);
    // The style the view menu chooses, for every molecule the window shows.
    DrawingStyle drawingStyle() const;

    // A molecule with the host's analysis methods and nothing else.
    static std::unique_ptr<HostMolecule> newMolecule();

    std::unique_ptr<HostMolecule> m_molecule;
    // The library sees this window through a CWnd bound to it.
    CWnd m_self;
    CMolGroupCanvas m_canvas;
    QLabel* m_summary;
    QAction* m_groupsAction;
    QAction* m_renumberAction;
    QAction* m_colourAction;
    bool m_modern = true;
};
