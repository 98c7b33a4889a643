// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/FuncGroupEditor.h"
#include "platform/Api.h"
#include "qt/CDialog.h"
#include "qt/CTabCtrl.h"

namespace kelvane {

class CMolecule;

// The modal dialog in which the end user defines functional groups on the
// host's molecule: pick a method, select atoms on the canvas, get the names
// the molecule offers, set one; click inside a group and delete it. Edits
// go straight into the molecule, which is not owned; OK and Cancel both
// keep them and leave no current method and no selection. A 50 ms timer
// enables the buttons and notices a change of method.
class KELVANE_API CDialogMolGroup : public FuncGroupEditor<CDialog> {
public:
    // A dialog on molecule, modal over parent (null: no owner window).
    CDialogMolGroup(CMolecule& molecule, CWnd* parent);
    // With no molecule: call Initialize before DoModal.
    explicit CDialogMolGroup(CWnd* parent);
    ~CDialogMolGroup() override;

    // The message map that routes the dialog's commands and mouse messages.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Sets the molecule edited (and that of both lists).
    void Initialize(CMolecule* molecule);

    // The id of the dialog's polling timer.
    static constexpr UINT_PTR kTimerId = 592462186;

    // Binds the controls, fills the method list and starts the timer.
    BOOL OnInitDialog() override;

protected:
    // Binds the controls to their template ids.
    void DoDataExchange(CDataExchange* exchange) override;
    // Both end the dialog keeping the edits, with no current method and no
    // selection.
    void OnOK() override;
    void OnCancel() override;

    // "Test": the group-and-numbering sheet "Hello" on the same molecule.
    void OnButtonTest();

    // The frame around the controls.
    CTabCtrl m_tab;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CDialogMolGroup;
#endif
