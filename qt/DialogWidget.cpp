#include "qt/DialogWidget.h"

#include "qt/CWnd.h"

namespace kelvane {

DialogWidget::DialogWidget(QWidget* parent) : QDialog(parent) {}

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
