// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/QtDC.h"

namespace kelvane {

class CWnd;

// A context of a window's client area for converting points outside a paint
// pass: the window's resolution and mapping, drawing nothing (Qt paints on a
// window only inside its paint event).
class KELVANE_API CClientDC : public QtDC {
public:
    // The context of window's client area; window must outlive it.
    explicit CClientDC(CWnd* window);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CClientDC;
#endif
