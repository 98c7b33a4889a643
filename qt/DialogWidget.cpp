// SPDX-License-Identifier: BSD-3-Clause
#include "qt/DialogWidget.h"

#include "qt/CWnd.h"

namespace kelvane {

DialogWidget::DialogWidget(QWidget* parent) : QDialog(parent)
{
    // A modal window cannot be minimised away from its owner; it can be
    // maximised, since its canvas takes the room.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

void DialogWidget::reject()
{
    CWnd* owner = CWnd::FromHandlePermanent(this);
    if (owner == nullptr) {
        QDialog::reject();
        return;
    }
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace kelvane
