// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CWnd.h"

namespace kelvane {

// A tab control used as a frame around other controls: it holds no tabs
// and is transparent to the mouse, so the controls it frames get the clicks.
class KELVANE_API CTabCtrl : public CWnd {
public:
    CTabCtrl() = default;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CTabCtrl;
#endif
