// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/FuncGroupEditor.h"
#include "platform/Api.h"
#include "qt/CPropertyPage.h"

namespace kelvane {

class CMolecule;

// The functional-group dialog as a page of the group-and-numbering sheet
// ("Select Functional Groups"): the same controls but the tab frame, OK,
// Cancel and "Test", the same rules and commands, its own timer. The
// sheet's OK and Cancel reach it only once it has been shown.
class KELVANE_API CPageFuncGroup : public FuncGroupEditor<CPropertyPage> {
public:
    // A page on molecule, not owned.
    explicit CPageFuncGroup(CMolecule* molecule);
    // With no molecule (dynamic creation): the page then works on nothing.
    CPageFuncGroup();
    ~CPageFuncGroup() override;

    // The run-time class (dynamic creation and IsKindOf) and the message map.
    const CRuntimeClass* GetRuntimeClass() const override { return &classCPageFuncGroup; }
    static const CRuntimeClass classCPageFuncGroup;
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // The id of the page's polling timer.
    static constexpr UINT_PTR kTimerId = 592434886;

    // Binds the controls, fills the method list and starts the timer.
    BOOL OnInitDialog() override;

protected:
    // Binds the controls to their template ids.
    void DoDataExchange(CDataExchange* exchange) override;
    // Both keep the edits and leave no current method and no selection.
    void OnOK() override;
    void OnCancel() override;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CPageFuncGroup;
#endif
