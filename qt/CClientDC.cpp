#include "qt/CClientDC.h"

#include "qt/WindowHook.h"

namespace kelvane {

CClientDC::CClientDC(CWnd* window)
    : QtDC(nullptr, WindowHook::logicalDpi(window, true), WindowHook::logicalDpi(window, false))
{
}

}  // namespace kelvane
