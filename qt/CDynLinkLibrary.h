// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CCmdTarget.h"
#include "qt/ExtensionModule.h"

namespace kelvane {

// A library's entry in the current module state's resource chain, linked in
// at the head on construction and unlinked on destruction. Made with new;
// AfxTermExtensionModule deletes it.
class KELVANE_API CDynLinkLibrary : public CCmdTarget {
public:
    // Links the library of record (its module and resources) into the chain.
    CDynLinkLibrary(AFX_EXTENSION_MODULE& record, bool system = false);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    // The record's module and resource handles, and the system flag given.
    HINSTANCE m_hModule = nullptr;
    HINSTANCE m_hResource = nullptr;
    bool m_bSystem = false;
    // The next library in the chain.
    CDynLinkLibrary* m_pNextDLL = nullptr;

private:
    // The state whose chain holds this library.
    AFX_MODULE_STATE* m_state = nullptr;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CDynLinkLibrary;
#endif
