// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CString.h"
#include "qt/CListCtrl.h"

namespace kelvane {

class CMolecule;

// The group list of the functional-group dialog and page: the names the
// molecule offers for the current method and selection, and the name the
// user last clicked. The owner decides when it is filled or emptied.
class KELVANE_API ListFuncGroups : public CListCtrl {
public:
    ListFuncGroups() = default;
    ~ListFuncGroups() override;

    // Routes the left click to OnLButtonDown.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap();

    // The molecule whose group names are offered (null: none).
    void SetMolecule(CMolecule* molecule) { m_molecule = molecule; }
    // Empties the rows and creates the column "Functional Groups".
    void InitColumn();
    // Empties the rows, then fills them from the molecule when a method is
    // current and atoms are selected or all groups are shown. The picked
    // name survives a refill.
    void FillGroups();
    // Empties the rows and forgets the picked name; once until the next fill.
    void ClearGroups();
    // The name last picked with the mouse; empty when none.
    CString GetSelectedGroup() const { return m_selectedGroup; }
    // True when a name is picked.
    bool HasSelectedGroup() const { return !m_selectedGroup.IsEmpty(); }

protected:
    // Remembers the clicked row's text; a click off the rows forgets it.
    void OnLButtonDown(UINT flags, CPoint point);

private:
    bool m_cleared = false;
    CString m_selectedGroup;
    CMolecule* m_molecule = nullptr;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ListFuncGroups;
#endif
