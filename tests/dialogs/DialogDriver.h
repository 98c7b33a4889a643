// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "dialogs/CMolGroupCanvas.h"
#include "molecule/CMolecule.h"
#include "qt/CWnd.h"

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
    // The middle of row in list id, and a point below its last row.
    QPoint AtRow(int id, int row) const;
    QPoint BelowRows(int id) const;
    // The up (true) or down arrow of up-down control id.
    QPoint AtArrow(int id, bool up) const;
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

    // Runs the event loop until every 50 ms timer has ticked at least once.
    static void NextTick();
    // Runs action once a modal window other than outer is up, from inside
    // its loop.
    static void WhenModal(std::function<void(QWidget* modal)> action, QWidget* outer = nullptr);
    // A click in the middle of widget, sent to its window.
    static void ClickWidget(QWidget* widget);
    // The push button of a top-level window with that text, or null.
    static QAbstractButton* Button(QWidget* window, const QString& text);

    bool Enabled(int id) const;
    bool Checked(int id) const;

private:
    CWnd& m_window;
};
