// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CDynLinkLibrary.h"

namespace kelvane {

// Keeps each library on a singly linked chain in the module state: construction pushes it at the
// head, and destruction unlinks it from the state remembered then, even if another state is
// current by that time.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& record, bool system)
    : m_hModule(record.hModule), m_hResource(record.hResource), m_bSystem(system), m_state(AfxGetModuleState())
{
    m_pNextDLL = m_state->m_libraryList;
    m_state->m_libraryList = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    // Walks the links rather than the nodes, so removing the head needs no special case.
    for (CDynLinkLibrary** link = &m_state->m_libraryList; *link != nullptr; link = &(*link)->m_pNextDLL) {
        if (*link == this) {
            *link = m_pNextDLL;
            break;
        }
    }
}

}  // namespace kelvane
