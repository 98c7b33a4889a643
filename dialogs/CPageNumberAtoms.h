// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/CMolGroupCanvas.h"
#include "platform/Api.h"
#include "qt/CButton.h"
#include "qt/CEdit.h"
#include "qt/CPropertyPage.h"
#include "qt/CSpinButtonCtrl.h"

namespace kelvane {

class CMolecule;

// The atom-numbering page of the group-and-numbering sheet ("Change Atom
// Numbering"): each press on the canvas gives the atom nearest the pointer
// the next number, shown beside it; the arrows step that number with
// wrap-around between 1 and the atom count, "Reset" sets it to 1. The user
// numbers change at once and stay whether the sheet ends with OK or Cancel.
class KELVANE_API CPageNumberAtoms : public CPropertyPage {
public:
    // A page on molecule, not owned.
    explicit CPageNumberAtoms(CMolecule* molecule);
    // With no molecule (dynamic creation).
    CPageNumberAtoms();
    ~CPageNumberAtoms() override;

    // The run-time class (dynamic creation and IsKindOf) and the message map.
    const CRuntimeClass* GetRuntimeClass() const override { return &classCPageNumberAtoms; }
    static const CRuntimeClass classCPageNumberAtoms;
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // Puts the canvas in numbering mode and shows the next number.
    BOOL OnInitDialog() override;

protected:
    // Binds the controls to their template ids.
    void DoDataExchange(CDataExchange* exchange) override;

    // Gives the atom nearest point the next number.
    void OnLButtonDown(UINT flags, CPoint point);
    // Default processing only: the canvas never sees them on this page.
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // "Reset": the next number back to 1.
    void OnResetNumbering();
    // An iDelta of 0 or less steps the next number up, above 0 down.
    void OnDeltaposSpin(NMHDR* header, LRESULT* result);
    // Writes the next number into the read-only field.
    void showNextNumber();

    // The controls, the canvas and the molecule, not owned.
    CSpinButtonCtrl m_spin;
    CEdit m_editNext;
    CButton m_buttonReset;
    CMolGroupCanvas m_canvas;
    CMolecule* m_molecule = nullptr;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CPageNumberAtoms;
#endif
