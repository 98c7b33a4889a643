// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CWnd.h"

namespace kelvane {

// A static control: a text, or a sunken frame to draw in. Without SS_NOTIFY
// it is transparent to the mouse, so presses over it reach its owner.
class KELVANE_API CStatic : public CWnd {
public:
    CStatic() = default;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CStatic;
#endif
