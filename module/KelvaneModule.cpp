// SPDX-License-Identifier: BSD-3-Clause
#include "module/KelvaneModule.h"

#include <new>

#include "dialogs/KelvaneResources.h"
#include "platform/MessageBox.h"
#include "qt/CDynLinkLibrary.h"
#include "qt/QtMessageBox.h"

namespace kelvane {

namespace {

AFX_EXTENSION_MODULE s_kelvaneModule;

// The Qt message box becomes the process's handler unless the host set one.
void installQtMessageBox()
{
    MessageBoxHandler previous = SetMessageBoxHandler(ShowQtMessageBox);
    if (previous) {
        SetMessageBoxHandler(std::move(previous));
    }
}

// Takes the Qt message box out again, unless it was replaced since.
void removeQtMessageBox()
{
    MessageBoxHandler current = SetMessageBoxHandler(MessageBoxHandler());
    const auto* handler = current.target<int (*)(const CString&, UINT)>();
    if (handler == nullptr || *handler != &ShowQtMessageBox) {
        SetMessageBoxHandler(std::move(current));
    }
}

// Stands for the loader's calls: process attach when the library is loaded,
// detach when it is unloaded.
struct LibraryLifetime {
    LibraryLifetime() { DllMain(KelvaneResources(), DLL_PROCESS_ATTACH, nullptr); }
    ~LibraryLifetime() { DllMain(KelvaneResources(), DLL_PROCESS_DETACH, nullptr); }
};

const LibraryLifetime s_lifetime;

}  // namespace

BOOL DllMain(HINSTANCE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(s_kelvaneModule, module)) {
            return 0;
        }
        // A failed allocation leaves the library out of the chain; the load
        // still succeeds.
        new (std::nothrow) CDynLinkLibrary(s_kelvaneModule, false);
        installQtMessageBox();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(s_kelvaneModule, false);
        removeQtMessageBox();
    }
    return 1;
}

extern "C" void KelvaneInitExtDLL()
{
    new (std::nothrow) CDynLinkLibrary(s_kelvaneModule, false);
}

}  // namespace kelvane
