// SPDX-License-Identifier: BSD-3-Clause
#include "HostWindow.h"

#include <QActionGroup>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include "dialogs/CDialogGroupAndNumber.h"
#include "dialogs/CDialogMolGroup.h"
#include "molecule/CMolFile.h"
#include "platform/MessageBox.h"

// Ties a molecule owned by the window to a canvas that draws it, the library dialogs that work on
// it and a status line that sums it up. The canvas holds only a plain pointer, which has to be set
// again whenever the molecule is replaced. Opening a file builds a second molecule and swaps it in
// once it has parsed, so a failed read leaves the shown one alone. A successful open and both
// dialogs end in showSummary and a repaint; a style change needs only the repaint.
HostWindow::HostWindow() : m_molecule(newMolecule())
{
    auto* canvasWidget = new QFrame;
    canvasWidget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    canvasWidget->setMinimumSize(480, 320);
    setCentralWidget(canvasWidget);
    m_canvas.SubclassWindow(canvasWidget);
    m_canvas.m_molecule = m_molecule.get();

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &HostWindow::chooseMolfile);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(tr("&Molecule"));
    m_groupsAction = edit->addAction(tr("Define functional groups..."), this, &HostWindow::defineFunctionalGroups);
    m_renumberAction = edit->addAction(tr("Renumber atoms..."), this, &HostWindow::renumberAtoms);
    m_groupsAction->setEnabled(false);
    m_renumberAction->setEnabled(false);

    // The library draws in its classic style unless told otherwise; the
    // host offers both, modern first.
    QMenu* view = menuBar()->addMenu(tr("&View"));
    // An action group is exclusive by default, so checking one style unchecks the other.
    auto* styles = new QActionGroup(this);
    QAction* modern = view->addAction(tr("&Modern style"));
    QAction* classic = view->addAction(tr("&Classic style"));
    for (QAction* style : {modern, classic}) {
        style->setCheckable(true);
        styles->addAction(style);
    }
    view->addSeparator();
    m_colourAction = view->addAction(tr("&Colour"));
    m_colourAction->setCheckable(true);
    // Checked before the connects below, so that this does not already run setStyle; the explicit
    // call after them sets the first style.
    m_colourAction->setChecked(true);
    modern->setChecked(true);
    connect(modern, &QAction::triggered, this, [this] { setStyle(true); });
    connect(classic, &QAction::triggered, this, [this] { setStyle(false); });
    connect(m_colourAction, &QAction::toggled, this, [this] { setStyle(m_modern); });
    setStyle(true);

    m_summary = new QLabel;
    statusBar()->addWidget(m_summary);
    m_self.Attach(this);
    setWindowTitle(tr("Kelvane Qt host"));
}

void HostWindow::setStyle(bool modern)
{
    m_modern = modern;
    // The colour choice counts only in modern style. The action is disabled but keeps its check,
    // so the choice is still there when modern comes back.
    m_colourAction->setEnabled(modern);
    // drawingStyle() reads m_modern, so the new value has to be stored before this.
    m_molecule->SetDrawingStyle(drawingStyle());
    m_canvas.InvalidateRect(nullptr, TRUE);
}

DrawingStyle HostWindow::drawingStyle() const
{
    return m_modern ? DrawingStyle::Modern(m_colourAction->isChecked()) : DrawingStyle::Classic();
}

HostWindow::~HostWindow()
{
    // Unbinds the CWnd while the window still exists; the members and then the QMainWindow base
    // are destroyed after this body.
    m_self.Detach();
}

std::unique_ptr<HostMolecule> HostWindow::newMolecule()
{
    auto molecule = std::make_unique<HostMolecule>();
    // A host defines its analysis methods before it opens the dialogs.
    molecule->AddNewMethod(1, "Reactivity");
    molecule->AddNewMethod(2, "Metabolism");
    return molecule;
}

bool HostWindow::openMolfile(const QString& path, QString* reason)
{
    // The library's own message about a bad file becomes part of the one
    // the host shows, instead of a box of its own before it.
    QStringList said;
    // The handler writes to the local list said by reference, so it must not stay installed past
    // this function.
    MessageBoxHandler previous = SetThreadMessageBoxHandler([&said](const CString& text, UINT) {
        said << QString::fromUtf8(text.GetString(), text.GetLength());
        return IDOK;
    });
    CMolFile file;
    auto molecule = newMolecule();
    molecule->SetDrawingStyle(m_molecule->GetDrawingStyle());
    const QByteArray localPath = path.toLocal8Bit();
    const bool read =
        file.Load(CString(localPath.constData(), localPath.size())) > 0 && molecule->ParseLines(file.GetText());
    // Put back before the result is looked at, so both returns leave the thread's previous handler
    // in place.
    SetThreadMessageBoxHandler(previous);
    if (!read) {
        if (reason != nullptr) {
            *reason = said.isEmpty() ? tr("it is not a molfile that can be read") : said.join(' ');
        }
        return false;
    }
    // A new file is a new molecule: the groups and numbers of the last one
    // stay with it.
    m_molecule = std::move(molecule);
    // The assignment above destroyed the old molecule, and the canvas points to it until this
    // line, so nothing may draw in between.
    m_canvas.m_molecule = m_molecule.get();
    m_groupsAction->setEnabled(true);
    m_renumberAction->setEnabled(true);
    showSummary();
    m_canvas.InvalidateRect(nullptr, TRUE);
    return true;
}

void HostWindow::chooseMolfile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open molfile"), QString(),
                                                      tr("Molfiles (*.mol *.sdf);;All files (*)"));
    QString reason;
    // An empty path means the user cancelled, which is no error to report.
    if (!path.isEmpty() && !openMolfile(path, &reason)) {
        QMessageBox::warning(this, windowTitle(), tr("%1 cannot be opened: %2").arg(path, reason));
    }
}

void HostWindow::defineFunctionalGroups()
{
    CDialogMolGroup dialog(*m_molecule, &m_self);
    dialog.DoModal();
    // The result of DoModal is not looked at, so the summary and the canvas are refreshed however
    // the dialog was closed.
    showSummary();
    m_canvas.InvalidateRect(nullptr, TRUE);
}

void HostWindow::renumberAtoms()
{
    CDialogGroupAndNumber sheet("Renumber Atoms", m_molecule.get(), false, true, &m_self, 0);
    sheet.DoModal();
    showSummary();
    m_canvas.InvalidateRect(nullptr, TRUE);
}

// The formula and how many groups each method holds, read back from the
// molecule as a host would store them.
void HostWindow::showSummary()
{
    QString text = tr("%1, %2 atoms").arg(m_molecule->GetFormula().GetString()).arg(m_molecule->GetNumAtoms());
    for (int m = 0; m < m_molecule->GetNumMethods(); ++m) {
        // A fresh array for each method keeps one method's groups out of the next one's count.
        Array<CString> groups;
        m_molecule->GetFuncGroupsForMethod(m_molecule->GetMethodIdAt(m), groups);
        // With two groups in the first method and none in the second, this adds "; Reactivity: 2
        // groups; Metabolism: 0 groups".
        text += tr("; %1: %2 groups").arg(m_molecule->GetMethodNameAt(m).GetString()).arg(groups.GetSize());
    }
    m_summary->setText(text);
}
