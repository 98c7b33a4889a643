// SPDX-License-Identifier: BSD-3-Clause
#include "DialogDriver.h"

#include <QAbstractItemView>
#include <QEventLoop>
#include <QTimer>

#include "qt/CClientDC.h"
#include "tests/support/MoleculeTestAccess.h"

// Turns control ids, list rows and atoms into points of the top-level window, then sends mouse and
// key events to that window so that Qt routes them as it would a user's. Callers take a point
// first and pass it to Click, Drag or the single steps. The static waits run the event loop,
// because the dialogs do part of their work on a timer. An unknown id gives null here, and most
// other methods use the control unchecked, so the id must exist.
QWidget* DialogDriver::Control(int id) const
{
    CWnd* control = m_window.GetDlgItem(id);
    return control ? control->GetSafeHwnd() : nullptr;
}

// Goes through screen coordinates, for which the null target stands, because the control may sit
// at any depth below the top-level window, such as on a sheet's page.
QPoint DialogDriver::At(int id, QPoint local) const
{
    CWnd* control = m_window.GetDlgItem(id);
    CPoint point(local.x(), local.y());
    control->MapWindowPoints(nullptr, &point, 1);
    return Widget()->window()->mapFromGlobal(QPoint(point.x, point.y));
}

QPoint DialogDriver::Centre(int id) const
{
    CRect client;
    m_window.GetDlgItem(id)->GetClientRect(&client);
    return At(id, QPoint(client.Width() / 2, client.Height() / 2));
}

QPoint DialogDriver::AtAtom(CMolGroupCanvas& canvas, CMolecule& molecule, int atomIndex) const
{
    CPoint point = MoleculeTestAccess::getAtomCoords(molecule, atomIndex);
    CClientDC dc(&canvas);
    // In this mode a unit is 0.01 mm and y grows upwards. It must be set before LPtoDP, which uses
    // it to get pixels with y growing downwards.
    dc.SetMapMode(MM_HIMETRIC);
    dc.LPtoDP(&point, 1);
    return At(canvas.GetDlgCtrlID(), QPoint(point.x, point.y));
}

QPoint DialogDriver::AtRow(int id, int row) const
{
    auto* view = qobject_cast<QAbstractItemView*>(Control(id));
    // visualRect is relative to the viewport, which excludes the header, so the point is mapped
    // from the viewport and not from the view.
    const QPoint inViewport = view->visualRect(view->model()->index(row, 0)).center();
    return view->viewport()->mapTo(Widget()->window(), inViewport);
}

QPoint DialogDriver::BelowRows(int id) const
{
    auto* view = qobject_cast<QAbstractItemView*>(Control(id));
    // Three pixels above the viewport's bottom edge, which is off the rows only while they do not
    // fill the list.
    const QPoint bottom(10, view->viewport()->height() - 3);
    return view->viewport()->mapTo(Widget()->window(), bottom);
}

QPoint DialogDriver::AtArrow(int id, bool up) const
{
    const QWidget* arrows = Control(id);
    // With a height of 20, up gives y 5 and down gives y 15, the middle of each half.
    const QPoint inside(arrows->width() / 2, up ? arrows->height() / 4 : arrows->height() * 3 / 4);
    return arrows->mapTo(Widget()->window(), inside);
}

void DialogDriver::Press(QPoint point)
{
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, point);
}

void DialogDriver::Move(QPoint point)
{
    QTest::mouseMove(Window(), point);
}

void DialogDriver::Release(QPoint point)
{
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, point);
}

void DialogDriver::Click(QPoint point)
{
    Press(point);
    Release(point);
}

void DialogDriver::Drag(QPoint from, QPoint to, int steps)
{
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last move land exactly on to: 20 pixels in 4 steps
        // give 5, 10, 15 and 20.
        Move(from + (to - from) * i / steps);
    }
    Release(to);
}

void DialogDriver::Key(Qt::Key key)
{
    // Qt passes the key to the widget with the focus, so click the intended control first.
    QTest::keyClick(Window(), key);
}

// A timer of a longer period started now falls due after the next tick of
// every 50 ms timer, and the event loop fires due timers in order, so the
// tick has run when this one ends the loop, however loaded the machine.
void DialogDriver::NextTick()
{
    QEventLoop loop;
    QTimer::singleShot(60, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void DialogDriver::WhenModal(std::function<void(QWidget* modal)> action, QWidget* outer)
{
    auto* poll = new QTimer;
    // Captured by value, since WhenModal has returned long before the timer fires, usually inside
    // the modal window's own loop.
    QObject::connect(poll, &QTimer::timeout, [poll, action, outer] {
        QWidget* modal = QApplication::activeModalWidget();
        // When a dialog is already open, passing it as outer keeps the poll from taking it for the
        // window still to come.
        if (modal && modal != outer && modal->isVisible()) {
            // Stopped before the action, which may run a nested event loop such as NextTick; a
            // running poll would start the action again from there.
            poll->stop();
            // Deletion is deferred because the timer is still emitting, and its connection holds
            // the action about to run.
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start(10);
}

bool DialogDriver::Enabled(int id) const
{
    return Control(id)->isEnabled();
}

bool DialogDriver::Checked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    // A missing control, or one that is not a button, counts as unchecked.
    return button && button->isChecked();
}

QAbstractButton* DialogDriver::Button(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The ampersand marks the shortcut letter, so "&Cancel" is found as "Cancel". Hidden
        // buttons are passed over.
        if (button->text().remove('&') == text && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

void DialogDriver::ClickWidget(QWidget* widget)
{
    QWidget* top = widget->window();
    const QPoint centre = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}
