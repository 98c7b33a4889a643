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

HostWindow::HostWindow()
{
    auto* canvasWidget = new QFrame;
    canvasWidget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    canvasWidget->setMinimumSize(480, 320);
    setCentralWidget(canvasWidget);
    m_canvas.SubclassWindow(canvasWidget);
    m_canvas.m_molecule = &m_molecule;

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
    m_colourAction->setChecked(true);
    modern->setChecked(true);
    connect(modern, &QAction::triggered, this, [this] { setStyle(true); });
    connect(classic, &QAction::triggered, this, [this] { setStyle(false); });
    connect(m_colourAction, &QAction::toggled, this, [this] { setStyle(m_modern); });
    setStyle(true);

    m_summary = new QLabel;
    statusBar()->addWidget(m_summary);
    m_self.Attach(this);
    // A host defines its analysis methods before it opens the dialogs.
    m_molecule.AddNewMethod(1, "Reactivity");
    m_molecule.AddNewMethod(2, "Metabolism");
    setWindowTitle(tr("Kelvane Qt host"));
}

void HostWindow::setStyle(bool modern)
{
    m_modern = modern;
    m_colourAction->setEnabled(modern);
    m_molecule.SetDrawingStyle(modern ? DrawingStyle::Modern(m_colourAction->isChecked()) : DrawingStyle::Classic());
    m_canvas.InvalidateRect(nullptr, TRUE);
}

HostWindow::~HostWindow()
{
    m_self.Detach();
}

bool HostWindow::openMolfile(const QString& path)
{
    CMolFile file;
    const QByteArray localPath = path.toLocal8Bit();
    if (file.Load(CString(localPath.constData(), localPath.size())) <= 0 || !m_molecule.ParseLines(file.GetText())) {
        return false;
    }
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
    if (!path.isEmpty() && !openMolfile(path)) {
        QMessageBox::warning(this, windowTitle(), tr("%1 is not a molfile that can be read.").arg(path));
    }
}

void HostWindow::defineFunctionalGroups()
{
    CDialogMolGroup dialog(m_molecule, &m_self);
    dialog.DoModal();
    showSummary();
    m_canvas.InvalidateRect(nullptr, TRUE);
}

void HostWindow::renumberAtoms()
{
    CDialogGroupAndNumber sheet("Renumber Atoms", &m_molecule, false, true, &m_self, 0);
    sheet.DoModal();
    showSummary();
    m_canvas.InvalidateRect(nullptr, TRUE);
}

// The formula and how many groups each method holds, read back from the
// molecule as a host would store them.
void HostWindow::showSummary()
{
    QString text = tr("%1, %2 atoms").arg(m_molecule.GetFormula().GetString()).arg(m_molecule.GetNumAtoms());
    for (int m = 0; m < m_molecule.GetNumMethods(); ++m) {
        Array<CString> groups;
        m_molecule.GetFuncGroupsForMethod(m_molecule.GetMethodIdAt(m), groups);
        text += tr("; %1: %2 groups").arg(m_molecule.GetMethodNameAt(m).GetString()).arg(groups.GetSize());
    }
    m_summary->setText(text);
}
