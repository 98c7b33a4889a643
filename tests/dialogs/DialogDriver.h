#pragma once

#include <functional>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "dialogs/CMolGroupCanvas.h"
#include "molecule/CMolecule.h"
#include "platform/qt/CWnd.h"

// Drives a dialog's window with real Qt events: presses, moves and releases
// on its QWindow at points given in a control's client pixels, key presses,
// and waits for the dialogs' 50 ms timer. Nothing calls a handler directly.
class DialogDriver {
public:
    explicit DialogDriver(CWnd& window) : m_window(window) {}

    QWidget* Widget() const { return m_window.GetSafeHwnd(); }
    QWindow* Window() const { return Widget()->window()->windowHandle(); }
    // The widget of the control with id.
    QWidget* Control(int id) const;

    // A point of a control (its client pixels) in the top-level window.
    QPoint At(int id, QPoint local) const;
    QPoint Centre(int id) const;
    // Where atom atomIndex was drawn on the canvas, in the window.
    QPoint AtAtom(CMolGroupCanvas& canvas, CMolecule& molecule, int atomIndex) const;

    void Press(QPoint point);
    void Move(QPoint point);
    void Release(QPoint point);
    void Click(QPoint point);
    // Presses at from, moves in steps to to, releases there.
    void Drag(QPoint from, QPoint to, int steps = 4);
    // A click in the middle of a button (or any control).
    void ClickControl(int id) { Click(Centre(id)); }
    void Key(Qt::Key key);

    // Lets the timers run: long enough for at least one tick.
    static void NextTick();
    // Runs action once the next modal window is up (from inside its loop).
    static void WhenModal(std::function<void(QWidget* modal)> action);

    bool Enabled(int id) const;
    bool Checked(int id) const;

private:
    CWnd& m_window;
};

// Keeps the dialogs' windows alive for the test and shows them on screen.
void showForTest(QWidget* widget);
