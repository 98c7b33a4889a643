// SPDX-License-Identifier: BSD-3-Clause
#include "qt/ExtensionModule.h"

#include "qt/CDynLinkLibrary.h"

namespace kelvane {

namespace {

// Finds the module that holds a resource by asking the current state's own resource handle first,
// then the libraries in its chain. The current state is one plain pointer shared by all threads,
// and null there stands for a single process-wide state, so lookups work before any state is set.
// Ending a module's record deletes the libraries registered under its handle.
AFX_MODULE_STATE& processState()
{
    static AFX_MODULE_STATE state;
    return state;
}

AFX_MODULE_STATE*& currentState()
{
    static AFX_MODULE_STATE* state = nullptr;
    return state;
}

// Deletes the libraries of module from state's chain.
void removeLibraries(AFX_MODULE_STATE& state, HINSTANCE module)
{
    CDynLinkLibrary* library = state.m_libraryList;
    while (library != nullptr) {
        // Read before the delete, since the library's own link is gone afterwards.
        CDynLinkLibrary* next = library->m_pNextDLL;
        if (library->m_hModule == module) {
            delete library;  // unlinks itself
        }
        library = next;
    }
}

bool holds(HINSTANCE module, UINT id, ResourceType type)
{
    return module != nullptr && module->Holds(id, type);
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState()
{
    AFX_MODULE_STATE* state = currentState();
    return state != nullptr ? state : &processState();
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state)
{
    // Never null, so a host can pass it back later to restore the earlier state.
    AFX_MODULE_STATE* previous = AfxGetModuleState();
    currentState() = state;
    return previous;
}

void AfxSetResourceHandle(HINSTANCE resources)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = resources;
}

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& record, HINSTANCE module)
{
    if (module == nullptr) {
        return false;
    }
    if (!record.bInitialized) {
        record.hModule = module;
        record.hResource = module;
        record.bInitialized = true;
    }
    return true;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& record, bool all)
{
    if (record.hModule == nullptr) {
        return;
    }
    removeLibraries(*AfxGetModuleState(), record.hModule);
    // If the current state is the process's, the first pass already emptied its chain of this
    // module and this one finds nothing.
    if (all) {
        removeLibraries(processState(), record.hModule);
    }
    record.bInitialized = false;
}

HINSTANCE AfxFindResourceHandle(UINT id, ResourceType type)
{
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    // An unset handle counts as holding nothing, so the search moves on to the chain.
    if (holds(state->m_hCurrentResourceHandle, id, type)) {
        return state->m_hCurrentResourceHandle;
    }
    for (const CDynLinkLibrary* library = state->m_libraryList; library != nullptr; library = library->m_pNextDLL) {
        if (holds(library->m_hResource, id, type)) {
            return library->m_hResource;
        }
    }
    return nullptr;
}

}  // namespace kelvane
