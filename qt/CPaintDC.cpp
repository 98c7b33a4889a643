// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CPaintDC.h"

#include "qt/CWnd.h"
#include "qt/WindowHook.h"

namespace kelvane {

namespace {

// Builds a paint context from the painter held by the window's hook; a null window or one without
// a hook gives a null painter.
QPainter* painterOf(CWnd* window)
{
    WindowHook* hook = window != nullptr ? WindowHook::of(window->GetSafeHwnd()) : nullptr;
    return hook != nullptr ? hook->paintPainter() : nullptr;
}

}  // namespace

// The painter is looked up once, here, so the context has to be constructed during the paint pass
// it draws in.
CPaintDC::CPaintDC(CWnd* window)
    : QtDC(painterOf(window), WindowHook::logicalDpi(window, true), WindowHook::logicalDpi(window, false))
{
}

}  // namespace kelvane
