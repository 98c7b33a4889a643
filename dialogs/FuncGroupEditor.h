// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <optional>
#include <utility>

#include "dialogs/CListMethod.h"
#include "dialogs/CMolGroupCanvas.h"
#include "dialogs/ListFuncGroups.h"
#include "dialogs/ResourceIds.h"
#include "molecule/CMolecule.h"
#include "platform/CBitmap.h"
#include "platform/MessageBox.h"
#include "qt/CButton.h"
#include "qt/ExtensionModule.h"

namespace kelvane {

// What the functional-group dialog and the functional-group page share on
// top of their window class (CDialog or CPropertyPage): the controls, the
// polling timer with its enabling rules, the mouse forwarding to the canvas
// and the commands. Every edit goes straight into the molecule, which is
// not owned. Each owner binds the controls in its own DoDataExchange and
// lists the handlers in its own message map.
template <class Base>
class FuncGroupEditor : public Base {
public:
    // The polling timer's period in ms.
    static constexpr UINT kTimerPeriod = 50;

protected:
    // An editor with the owner's timer id; the other arguments go to Base.
    template <class... BaseArguments>
    explicit FuncGroupEditor(UINT_PTR timerId, BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...), m_timerId(timerId)
    {
    }

    // Gives the molecule to the editor and both lists.
    void setMolecule(CMolecule* molecule)
    {
        m_molecule = molecule;
        m_listMethod.SetMolecule(molecule);
        m_listFuncGroups.SetMolecule(molecule);
    }

    // Everything the dialog initialisation does after the controls are bound.
    void initEditing()
    {
        this->SetTimer(m_timerId, kTimerPeriod, nullptr);
        m_canvas.m_molecule = m_molecule;
        m_listMethod.FillMethods();
        m_listFuncGroups.InitColumn();
        loadFace(m_bmpSelectRect, IDB_SELECT_RECT, m_radioSelectRect);
        loadFace(m_bmpSelectFree, IDB_SELECT_FREE, m_radioSelectFree);
        // The faces are pictures only; the tips say what they choose.
        m_radioSelectRect.SetToolTipText("Select atoms inside a rectangle");
        m_radioSelectFree.SetToolTipText("Select atoms inside a free-hand outline");
        // The molecule may still show all groups from an earlier dialog; a
        // box that starts unchecked would then hide why "Get Functional
        // Groups" stays disabled.
        m_checkShowAll.SetCheck(m_molecule && m_molecule->IsShowingAllGroups() ? BST_CHECKED : BST_UNCHECKED);
        // The first tick always counts as a change of method.
        m_lastMethod.reset();
    }

    // What OK and Cancel do to the molecule before the window class ends.
    void leaveEditing()
    {
        if (m_molecule) {
            m_molecule->SetCurrentMethod(-1);
            m_molecule->ClearAllAtomSelections();
        }
    }

    // --- Enabling rules, run on every tick in this order --------------------

    // Delete: atoms selected (always without a molecule).
    void UpdateDeleteButton()
    {
        m_buttonDelete.EnableWindow(!m_molecule || m_molecule->GetNumSelectedAtoms() > 0);
    }
    // Get Functional Groups: atoms selected, a method current, not all
    // groups shown.
    void UpdateGetFuncGroupsButton()
    {
        m_buttonGetFuncGroups.EnableWindow(hasSelection() && m_listMethod.HasCurrentMethod() &&
                                           !m_molecule->IsShowingAllGroups());
    }
    // Set Functional Group: a name picked, a method current, atoms selected.
    void UpdateSetFuncGroupButton()
    {
        m_buttonSetFuncGroup.EnableWindow(m_listFuncGroups.HasSelectedGroup() && m_listMethod.HasCurrentMethod() &&
                                          hasSelection());
    }
    // The two selection buttons show the canvas's mode.
    void UpdateSelectButtons()
    {
        m_radioSelectFree.SetCheck(m_canvas.m_freeHand ? BST_CHECKED : BST_UNCHECKED);
        m_radioSelectRect.SetCheck(m_canvas.m_freeHand ? BST_UNCHECKED : BST_CHECKED);
    }

    // --- Messages -------------------------------------------------------------

    // The editor's tick runs the rules and notices a change of method; any
    // other timer goes on to Base.
    void OnTimer(UINT_PTR id)
    {
        if (id == m_timerId) {
            UpdateDeleteButton();
            UpdateGetFuncGroupsButton();
            UpdateSetFuncGroupButton();
            UpdateSelectButtons();
            noticeMethodChange();
        }
        this->Default();
    }

    // Stops the timer, then Base's OnDestroy.
    void OnDestroy()
    {
        this->KillTimer(m_timerId);
        Base::OnDestroy();
    }

    // The canvas is transparent to the mouse: its owner gets the events
    // over it and hands them on in the canvas's client pixels.
    void OnLButtonDown(UINT flags, CPoint point)
    {
        point = toCanvas(point);
        if (onCanvas(point)) {
            m_canvas.OnLButtonDown(flags, point);
            if (m_molecule && !m_molecule->IsShowingAllGroups()) {
                m_listFuncGroups.ClearGroups();
            }
        }
        this->Default();
    }
    // Release and movement reach the canvas wherever the pointer is, since
    // a drag may leave it.
    void OnLButtonUp(UINT flags, CPoint point)
    {
        m_canvas.OnLButtonUp(flags, toCanvas(point));
        this->Default();
    }
    // See OnLButtonUp.
    void OnMouseMove(UINT flags, CPoint point)
    {
        m_canvas.OnMouseMove(flags, toCanvas(point));
        this->Default();
    }

    // --- Commands -------------------------------------------------------------

    // The selection buttons: select by rectangle ...
    void OnMolgroupSelrect() { m_canvas.m_freeHand = false; }
    // ... or by free-hand outline.
    void OnMolgroupSelfree() { m_canvas.m_freeHand = true; }

    // "Show all groups": the molecule shows all groups or those of the
    // selection as the box is checked; the list is refilled.
    void OnMolgroupCheckAll()
    {
        if (!m_molecule) {
            return;
        }
        const int state = m_checkShowAll.GetCheck();
        if (state != BST_INDETERMINATE) {
            m_molecule->SetShowAllGroups(state == BST_CHECKED);
        }
        m_listFuncGroups.FillGroups();
    }

    // "Get Functional Groups": the names the molecule offers fill the list.
    void OnMolgroupGetfuncgroups() { m_listFuncGroups.FillGroups(); }

    // "Set Functional Group": the selected atoms become a group of the
    // picked name, unless some are in a group already (a message says so).
    void OnMolgroupSetfuncgroup()
    {
        if (m_molecule && m_listFuncGroups.HasSelectedGroup()) {
            if (m_molecule->AreSelectedAtomsAvailable()) {
                m_molecule->SetFunctionalGroup(m_listFuncGroups.GetSelectedGroup());
            } else {
                AfxMessageBox(kAlreadyAssigned, MB_OK);
            }
        }
        m_canvas.InvalidateRect(nullptr, TRUE);
        if (!m_molecule || !m_molecule->IsShowingAllGroups()) {
            m_listFuncGroups.ClearGroups();
        }
    }

    // "Delete": removes the selected group.
    void OnMolgroupDelete()
    {
        if (m_molecule) {
            m_molecule->DeleteSelectedGroup();
        }
        m_canvas.InvalidateRect(nullptr, TRUE);
    }

    // The message when the selected atoms overlap a group.
    static constexpr const char* kAlreadyAssigned = "All or some of the selected atoms \nare already assigned to a group";

    // The molecule edited, not owned (null: the controls work on nothing).
    CMolecule* m_molecule = nullptr;
    // The current method the timer saw last; empty before the first tick,
    // since every long, -1 included, can be a method id.
    std::optional<long> m_lastMethod;
    // The faces of the two selection buttons, from the resource chain.
    CBitmap m_bmpSelectRect;
    // See m_bmpSelectRect.
    CBitmap m_bmpSelectFree;
    // The controls, each bound by the owner's DoDataExchange to its id:
    // IDC_MOLGROUP_CHECKALL, "Show all groups".
    CButton m_checkShowAll;
    // IDC_MOLGROUP_SELRECT, select by rectangle.
    CButton m_radioSelectRect;
    // IDC_MOLGROUP_SELFREE, select by free-hand outline.
    CButton m_radioSelectFree;
    // IDC_MOLGROUP_SETFUNCGROUP, "Set Functional Group".
    CButton m_buttonSetFuncGroup;
    // IDC_MOLGROUP_GETFUNCGROUPS, "Get Functional Groups".
    CButton m_buttonGetFuncGroups;
    // IDC_MOLGROUP_DELETE, "Delete".
    CButton m_buttonDelete;
    // IDC_MOLGROUP_LISTMETHODS, the methods.
    CListMethod m_listMethod;
    // IDC_MOLGROUP_LISTGROUPS, the names offered.
    ListFuncGroups m_listFuncGroups;
    // IDC_MOLGROUP_CANVAS, the molecule.
    CMolGroupCanvas m_canvas;

private:
    bool hasSelection() const { return m_molecule && m_molecule->GetNumSelectedAtoms() > 0; }

    // A change of method redraws the canvas with that method's groups and
    // refills the group list when all groups show, else empties it.
    void noticeMethodChange()
    {
        if (!m_molecule || m_lastMethod == m_molecule->GetCurrentMethod()) {
            return;
        }
        m_lastMethod = m_molecule->GetCurrentMethod();
        m_canvas.InvalidateRect(nullptr, TRUE);
        if (m_molecule->IsShowingAllGroups()) {
            m_listFuncGroups.FillGroups();
        } else {
            m_listFuncGroups.ClearGroups();
        }
    }

    // A point of this window's client area in the canvas's client pixels.
    CPoint toCanvas(CPoint point) const
    {
        this->MapWindowPoints(&m_canvas, &point, 1);
        return point;
    }
    bool onCanvas(CPoint canvasPoint) const
    {
        CRect client;
        m_canvas.GetClientRect(&client);
        return client.PtInRect(canvasPoint);
    }

    // Puts bitmap id from the resource chain on button; a missing bitmap
    // leaves the button without a face.
    static void loadFace(CBitmap& bitmap, UINT id, CButton& button)
    {
        if (bitmap.Attach(LoadBitmap(AfxFindResourceHandle(id, RT_BITMAP), id))) {
            button.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.GetHandle()));
        }
    }

    const UINT_PTR m_timerId;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::FuncGroupEditor;
#endif
