// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/ExtensionModule.h"

namespace kelvane {

// Reasons the library's entry is called for.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// The library's entry, run with DLL_PROCESS_ATTACH when libKelvane is loaded
// and DLL_PROCESS_DETACH when it is unloaded. Attach registers the
// library's resources in the current module state's chain (and makes the
// Qt message box the process's handler unless the host set one); detach
// removes and deletes every registration of the library from the chain
// current then. Returns nonzero on success; thread reasons do nothing.
KELVANE_API BOOL DllMain(HINSTANCE module, DWORD reason, void* reserved);

// Registers the library once more in the current module state's chain, for
// a host library with a chain of its own; call it before opening a dialog.
extern "C" KELVANE_API void KelvaneInitExtDLL();

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::DLL_PROCESS_DETACH;
using kelvane::DLL_PROCESS_ATTACH;
using kelvane::DLL_THREAD_ATTACH;
using kelvane::DLL_THREAD_DETACH;
using kelvane::DllMain;
using kelvane::KelvaneInitExtDLL;
#endif
