// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"

namespace kelvane {

class CWnd;

// One pass of dialog data exchange: from the controls to the members
// (m_bSaveAndValidate) or back. Binding controls happens on either pass.
class CDataExchange {
public:
    // A pass on dialog's controls, saving with saveAndValidate.
    CDataExchange(CWnd* dialog, bool saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The dialog, and true from the controls to the members.
    CWnd* m_pDlgWnd;
    bool m_bSaveAndValidate;
};

// Binds control to the dialog's child widget with id, built from the
// template, so that the widget's events reach control's handlers. Does
// nothing when control is bound already or no child has id.
KELVANE_API void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CDataExchange;
using kelvane::DDX_Control;
#endif
