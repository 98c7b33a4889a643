// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QDialog>

#include "platform/Api.h"

namespace kelvane {

// The top-level window of a dialog or sheet: a title, a close box and a
// maximise box, no minimise box. Escape and the close box ask the bound
// window for IDCANCEL through its commands instead of closing, so OnCancel
// decides; ending the dialog goes through done().
class KELVANE_API DialogWidget : public QDialog {
public:
    // A top-level window over parent (null: none).
    explicit DialogWidget(QWidget* parent);

    // Escape and the close box: IDCANCEL to the bound window, which decides;
    // without one the window closes.
    void reject() override;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::DialogWidget;
#endif
