// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CClientDC.h"

#include "qt/WindowHook.h"

namespace kelvane {

// The base gets no drawing target, just the window's two resolutions.
CClientDC::CClientDC(CWnd* window)
    : QtDC(nullptr, WindowHook::logicalDpi(window, true), WindowHook::logicalDpi(window, false))
{
}

}  // namespace kelvane
