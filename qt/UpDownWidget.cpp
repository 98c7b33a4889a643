// SPDX-License-Identifier: BSD-3-Clause
#include "qt/UpDownWidget.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolButton>

#include "qt/CWnd.h"
#include "qt/DialogBuilder.h"

namespace kelvane {

namespace {

// Builds a two-arrow stepping control whose position stays within a range that may run either way.
// Arrow clicks, their auto-repeats and, if enabled, the Up and Down keys all go through step(),
// which asks the nearest bound parent window before it moves the position.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kFirstRepeatMs);
    button->setAutoRepeatInterval(kRepeatMs);
    // The button takes no focus itself, so the control can take it on a press and receive the
    // arrow keys.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

UpDownWidget::UpDownWidget(QWidget* parent, bool arrowKeys)
    : QWidget(parent), m_up(arrowButton(this, Qt::UpArrow)), m_down(arrowButton(this, Qt::DownArrow)),
      m_arrowKeys(arrowKeys)
{
    setFocusPolicy(Qt::ClickFocus);
    // A press on an arrow gives the control the focus, as a click on it would.
    connect(m_up, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(m_down, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    // An auto-repeating button emits clicked again for each repeat, so holding it keeps stepping.
    connect(m_up, &QToolButton::clicked, this, [this] { step(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(false); });
}

void UpDownWidget::setPosition(int position)
{
    // std::clamp needs its low bound first, and m_lower may be the larger end, as in the range 100
    // .. 0.
    m_position = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

void UpDownWidget::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // Setting the same position again pulls it inside the new range.
    setPosition(m_position);
}

void UpDownWidget::step(bool up)
{
    // The up arrow moves toward the upper bound, whichever way the range runs.
    const int towardUpper = m_upper >= m_lower ? 1 : -1;
    NMUPDOWN notification;
    notification.hdr.hwndFrom = this;
    notification.hdr.idFrom = static_cast<UINT_PTR>(property(DialogBuilder::kControlId).toInt());
    notification.hdr.code = UDN_DELTAPOS;
    notification.iPos = m_position;
    // In the range 100 .. 0, towardUpper is -1, so the up arrow takes 50 to 49; in 0 .. 100 it
    // takes 50 to 51.
    notification.iDelta = up ? towardUpper : -towardUpper;
    LRESULT refused = 0;
    // Plain Qt containers may lie between the control and its window, so the walk goes up to the
    // first ancestor bound to a CWnd. If there is none, refused stays 0 and the step is made.
    for (QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (CWnd* parent = CWnd::FromHandlePermanent(widget)) {
            refused = parent->SendMessage(WM_NOTIFY, notification.hdr.idFrom, reinterpret_cast<LPARAM>(&notification));
            break;
        }
    }
    if (refused == 0) {
        // iDelta is read back after the handler ran, so a handler can change the size of the step;
        // setPosition() stops it at the range's ends.
        setPosition(m_position + notification.iDelta);
    }
}

void UpDownWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_arrowKeys && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        step(event->key() == Qt::Key_Up);
        return;
    }
    QWidget::keyPressEvent(event);
}

void UpDownWidget::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace kelvane
