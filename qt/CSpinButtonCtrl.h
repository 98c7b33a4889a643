// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CWnd.h"

namespace kelvane {

// An up-down control: two arrows, repeating while held, and the Up and Down
// keys once it has the focus (a click gives it). Each step sends WM_NOTIFY
// with an NMUPDOWN (UDN_DELTAPOS) to the parent, also at the ends of the
// range; a nonzero result cancels the step, otherwise the position moves by
// iDelta within the range. The default range runs from 100 down to 0, so up
// reports iDelta -1 and down +1.
class KELVANE_API CSpinButtonCtrl : public CWnd {
public:
    CSpinButtonCtrl() = default;

    // The position; 0 without a window.
    int GetPos() const;
    int SetPos(int position);
    // The range as set (lower may exceed upper); (100, 0) by default.
    void GetRange(int& lower, int& upper) const;
    void SetRange(int lower, int upper);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CSpinButtonCtrl;
#endif
