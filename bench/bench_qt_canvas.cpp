// SPDX-License-Identifier: BSD-3-Clause
// One mouse move of a free-hand drag on the canvas: the selection rebuilt
// from a 2,000-point outline over a 500-atom molecule, then the whole canvas
// repainted through its off-screen bitmap, as the widget paints it. The
// target is a median under 4 ms, a quarter of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "dialogs/CMolGroupCanvas.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "qt/CDialog.h"
#include "qt/ExtensionModule.h"

namespace {

constexpr UINT kHostTemplate = 950;
constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kOutlinePoints = 2000;

// What one iteration does: reselect, repaint, or both (a whole move).
constexpr int kReselect = 1;
constexpr int kRepaint = 2;
constexpr int kMove = kReselect | kRepaint;

// A 25 x 20 lattice of carbons with every fifth atom a nitrogen, bonded to
// the right and downward neighbours: 500 atoms, 955 bonds.
CString latticeMolfile()
{
    std::string text = "lattice\n\n\n";
    char line[128];
    const int bonds = (kColumns - 1) * kRows + kColumns * (kRows - 1);
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", kColumns * kRows, bonds);
    text += line;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool nitrogen = (row * kColumns + column) % 5 == 0;
            std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n",
                          column * 1.5, row * -1.3 + (column % 2) * 0.4, 0.0, nitrogen ? "N" : "C");
            text += line;
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int atom = row * kColumns + column + 1;
            if (column + 1 < kColumns) {
                std::snprintf(line, sizeof line, "%3d%3d  1  0\n", atom, atom + 1);
                text += line;
            }
            if (row + 1 < kRows) {
                std::snprintf(line, sizeof line, "%3d%3d  1  0\n", atom, atom + kColumns);
                text += line;
            }
        }
    }
    text += "M  END\n";
    return CString(text);
}

// The library's canvas size in the functional-group dialog, 306 x 181
// dialog units, in a window of its own.
void registerHostTemplate()
{
    static ResourceModule resources;
    DialogTemplate dialog;
    dialog.caption = "Canvas";
    dialog.cx = 320;
    dialog.cy = 195;
    dialog.items.push_back(
        DialogItemTemplate(13509, ControlClass::Static, " ", 7, 7, 306, 181, WS_BORDER | SS_SUNKEN));
    resources.AddDialog(kHostTemplate, dialog);
    AfxSetResourceHandle(&resources);
}

class Host : public CDialog {
public:
    Host() : CDialog(kHostTemplate) {}
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, 13509, m_canvas); }
    CMolGroupCanvas m_canvas;
};

// A self-crossing free-hand outline: a spiral of three turns over the canvas.
CPoint outlinePoint(int i, const CRect& client)
{
    const double t = static_cast<double>(i) / kOutlinePoints;
    const double angle = t * 3 * 2 * 3.14159265358979;
    const double radius = 0.15 + 0.3 * t;
    return CPoint(static_cast<LONG>(client.Width() * (0.5 + radius * std::cos(angle))),
                  static_cast<LONG>(client.Height() * (0.5 + radius * std::sin(angle))));
}

void BM_FreeHandMove(benchmark::State& state)
{
    registerHostTemplate();
    CMolecule molecule;
    if (!molecule.ParseLines(latticeMolfile()) || molecule.GetNumAtoms() != kColumns * kRows) {
        state.SkipWithError("the lattice did not read");
        return;
    }
    Host host;
    host.Create(kHostTemplate);
    host.m_canvas.m_molecule = &molecule;
    host.m_canvas.m_freeHand = true;
    // Painting needs the window on the screen; the first paint sets the
    // mapping the hit tests use.
    QWindow* window = host.GetSafeHwnd()->windowHandle();
    for (int i = 0; i < 1000 && (window == nullptr || !window->isExposed()); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        window = host.GetSafeHwnd()->windowHandle();
    }
    host.m_canvas.UpdateWindow();
    CRect client;
    host.m_canvas.GetClientRect(&client);

    host.m_canvas.OnLButtonDown(MK_LBUTTON, outlinePoint(0, client));
    for (int i = 1; i < kOutlinePoints - 1; ++i) {
        host.m_canvas.m_outline.Add(outlinePoint(i, client));
    }
    const CPoint last = outlinePoint(kOutlinePoints - 1, client);
    host.m_canvas.OnMouseMove(MK_LBUTTON, last);
    if (molecule.GetNumSelectedAtoms() == 0) {
        state.SkipWithError("the outline selected nothing: no painting, no mapping");
        return;
    }
    host.m_canvas.m_outline.RemoveAt(host.m_canvas.m_outline.GetSize() - 1);
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (part & kReselect) {
            host.m_canvas.OnMouseMove(MK_LBUTTON, last);
        } else {
            host.m_canvas.m_outline.Add(last);
        }
        if (part & kRepaint) {
            host.m_canvas.InvalidateRect(nullptr, TRUE);
            host.m_canvas.UpdateWindow();
        }
        state.PauseTiming();
        host.m_canvas.m_outline.RemoveAt(host.m_canvas.m_outline.GetSize() - 1);
        state.ResumeTiming();
    }
    state.counters["selected"] = molecule.GetNumSelectedAtoms();
    state.counters["outline"] = host.m_canvas.m_outline.GetSize() + 1;
}
BENCHMARK(BM_FreeHandMove)
    ->Arg(kMove)
    ->Arg(kReselect)
    ->Arg(kRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RecordingMessageBox messages;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
