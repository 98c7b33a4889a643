// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/ResourceModule.h"

namespace kelvane {

class CDynLinkLibrary;

// The record of one extension module: set up by AfxInitExtensionModule and
// alive as long as the module is loaded.
struct AFX_EXTENSION_MODULE {
    // Set by AfxInitExtensionModule, with the module and its resources.
    bool bInitialized = false;
    HINSTANCE hModule = nullptr;
    HINSTANCE hResource = nullptr;
};

// The state resources are found under: the program's own resources, looked
// at first, then the chain of registered libraries, newest first.
struct AFX_MODULE_STATE {
    // The program's resources and the newest library of the chain (null: none).
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CDynLinkLibrary* m_libraryList = nullptr;
};

// The module state in force (the process's unless a host library set its own).
KELVANE_API AFX_MODULE_STATE* AfxGetModuleState();
// Makes state current (null: the process's) and returns the previous one,
// for a host that is a library with a chain of its own.
KELVANE_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);
// Sets the program's own resources in the current state.
KELVANE_API void AfxSetResourceHandle(HINSTANCE resources);

// Fills the record for module; false, record unchanged, for a null module.
// A second call on an initialised record succeeds and changes nothing.
KELVANE_API bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& record, HINSTANCE module);
// Removes and deletes the libraries registered on record from the current
// state's chain (every state's when all), and marks the record uninitialised.
KELVANE_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& record, bool all = false);

// The first module holding resource id of type: the program's own, then the
// chain in order; null when none has it.
KELVANE_API HINSTANCE AfxFindResourceHandle(UINT id, ResourceType type);

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::AFX_EXTENSION_MODULE;
using kelvane::AFX_MODULE_STATE;
using kelvane::AfxGetModuleState;
using kelvane::AfxSetModuleState;
using kelvane::AfxSetResourceHandle;
using kelvane::AfxInitExtensionModule;
using kelvane::AfxTermExtensionModule;
using kelvane::AfxFindResourceHandle;
#endif
