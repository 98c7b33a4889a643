// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QWidget>

#include "platform/Api.h"

class QToolButton;

namespace kelvane {

// The widget of an up-down control: two arrows that repeat while held, and
// the Up and Down keys once a click has given it the focus. Each step is
// reported to the parent window as UDN_DELTAPOS before the position moves.
class KELVANE_API UpDownWidget : public QWidget {
public:
    // arrowKeys: the Up and Down keys step it once it has the focus.
    UpDownWidget(QWidget* parent, bool arrowKeys);

    // The position, kept inside the range (set or moved to its nearest end).
    int position() const { return m_position; }
    void setPosition(int position);
    // The range's ends; lower may be above upper (the default, 100 .. 0).
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    void setRange(int lower, int upper);

    // One step of the up (true) or down arrow.
    void step(bool up);

protected:
    // Up and Down step it (with arrowKeys); each arrow takes half the height.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    bool m_arrowKeys;
    int m_position = 0;
    // The default range runs from 100 down to 0.
    int m_lower = 100;
    int m_upper = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::UpDownWidget;
#endif
