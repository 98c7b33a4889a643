// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CDataExchange.h"

#include "qt/CWnd.h"

namespace kelvane {

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // Every UpdateData pass may come here, so a control already bound is skipped.
    if (exchange != nullptr && control.GetSafeHwnd() == nullptr) {
        control.SubclassDlgItem(id, exchange->m_pDlgWnd);
    }
}

}  // namespace kelvane
