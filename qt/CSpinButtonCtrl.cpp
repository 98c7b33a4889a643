// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CSpinButtonCtrl.h"

#include "qt/UpDownWidget.h"

namespace kelvane {

namespace {

// Reads and moves the position and range of a bound up-down widget. Each call finds the widget
// again through a checked cast, so an unbound window or another kind of widget leads to a fixed
// result or no action.
UpDownWidget* upDown(HWND widget)
{
    return dynamic_cast<UpDownWidget*>(widget);
}

}  // namespace

int CSpinButtonCtrl::GetPos() const
{
    const UpDownWidget* widget = upDown(GetSafeHwnd());
    return widget != nullptr ? widget->position() : 0;
}

int CSpinButtonCtrl::SetPos(int position)
{
    UpDownWidget* widget = upDown(GetSafeHwnd());
    if (widget == nullptr) {
        return 0;
    }
    const int previous = widget->position();
    widget->setPosition(position);
    return previous;
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const UpDownWidget* widget = upDown(GetSafeHwnd());
    // The fallback matches the control's default range, which counts down from 100 to 0.
    lower = widget != nullptr ? widget->lower() : 100;
    upper = widget != nullptr ? widget->upper() : 0;
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    if (UpDownWidget* widget = upDown(GetSafeHwnd())) {
        widget->setRange(lower, upper);
    }
}

}  // namespace kelvane
