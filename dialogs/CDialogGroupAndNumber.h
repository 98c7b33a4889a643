// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CPropertySheet.h"

namespace kelvane {

class CMolecule;

// The property sheet in which the end user defines functional groups
// ("Select Functional Groups") and renumbers atoms ("Change Atom
// Numbering") on one molecule, which is not owned; the host picks the
// pages. OK and Cancel only, no Apply. Each DoModal builds the pages anew,
// functional groups first, and removes them when it returns, so the same
// sheet can run again.
class KELVANE_API CDialogGroupAndNumber : public CPropertySheet {
public:
    // selectPage: the page shown first, counted among the pages requested;
    // one past them opens the last.
    CDialogGroupAndNumber(const char* title, CMolecule* molecule, bool addFuncGroupPage, bool addNumberPage,
                          CWnd* parent, UINT selectPage);
    ~CDialogGroupAndNumber() override;

    // The run-time class (dynamic creation and IsKindOf) and the message map.
    const CRuntimeClass* GetRuntimeClass() const override { return &classCDialogGroupAndNumber; }
    static const CRuntimeClass classCDialogGroupAndNumber;
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // IDOK or IDCANCEL; -1 at once when no page is requested, or when the
    // sheet cannot run.
    INT_PTR DoModal() override;

protected:
    // The molecule edited, not owned, and the pages requested.
    CMolecule* m_molecule;
    bool m_addFuncGroupPage;
    bool m_addNumberPage;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CDialogGroupAndNumber;
#endif
