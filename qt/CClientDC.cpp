#include "qt/CClientDC.h"

#include "qt/WindowHook.h"

CClientDC::CClientDC(CWnd* window)
    : QtDC(nullptr, WindowHook::logicalDpi(window, true), WindowHook::logicalDpi(window, false))
{
}
