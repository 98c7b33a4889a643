// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CListCtrl.h"

namespace kelvane {

class CMolecule;

// The method list of the functional-group dialog and page: one row per
// method of the molecule (its name as text, its id as item data), and a
// left click makes the clicked row's method current. Holds the molecule,
// never owns it. The keyboard moves the highlight only.
class KELVANE_API CListMethod : public CListCtrl {
public:
    CListMethod() = default;
    ~CListMethod() override;

    // Routes the left click to OnLButtonDown.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // The molecule whose methods are listed (null: none); FillMethods shows them.
    void SetMolecule(CMolecule* molecule) { m_molecule = molecule; }
    // Rebuilds the column "Methods" and the rows in the molecule's method
    // order; without a molecule only empties the rows.
    void FillMethods();
    // True when a molecule is set and one of its methods is current.
    bool HasCurrentMethod() const;

protected:
    // The clicked row's method becomes current; a click below the rows
    // makes none current (-1).
    void OnLButtonDown(UINT flags, CPoint point);

private:
    CMolecule* m_molecule = nullptr;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CListMethod;
#endif
