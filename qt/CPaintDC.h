// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/QtDC.h"

namespace kelvane {

class CWnd;

// The context of a window's paint pass: valid only inside WM_PAINT or
// WM_ERASEBKGND of that window, where it draws on the window's client area
// (origin at its top-left, clipped to it). Outside a paint pass it draws
// nothing but still converts points at the window's resolution.
class KELVANE_API CPaintDC : public QtDC {
public:
    // The context of window's paint pass; window must outlive it.
    explicit CPaintDC(CWnd* window);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CPaintDC;
#endif
