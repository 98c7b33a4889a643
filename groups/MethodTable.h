// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "containers/Array.h"
#include "containers/Hash.h"
#include "molecule/CAtomGroup.h"
#include "molecule/MoleculeView.h"
#include "molecule/MolfileSGroups.h"
#include "platform/Api.h"
#include "platform/CPoint.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "render/CoordinateMapping.h"

namespace kelvane {

// The host's analysis methods (id and name), per method the functional
// groups the user built, the current method and the request to offer all
// group names.
//
// Methods and group tables are independent: groups may be stored under any
// method id, -1 included, and an id without groups has an empty table (asking
// for it creates that empty table). Positions count from 0 in ascending id or
// key order. A new group's key is one past the largest key its method ever
// held, so keys are never reused; its colour is kGroupColors[key % 10].
class KELVANE_API MethodTable {
public:
    // The colours groups take in turn, by key.
    static constexpr COLORREF kGroupColors[10] = {
        RGB(255, 0, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(255, 128, 0), RGB(255, 0, 255),
        RGB(0, 128, 255), RGB(0, 255, 128), RGB(0, 128, 128), RGB(128, 128, 0), RGB(128, 255, 0),
    };

    // No current method (-1) and no request to show all; methods and groups stay.
    void init();

    // Adds the method id, or renames it when it exists; its groups stay.
    void AddNewMethod(int id, CString name);
    // The number of methods.
    int GetNumMethods() const;
    // Id and name at a position in ascending id order; a position outside
    // 0 .. count - 1 gives 0 and an empty name.
    int GetMethodIdAt(int position);
    CString GetMethodNameAt(int position);
    // The current method: any id, known or not; -1 for none.
    void SetCurrentMethod(long id);
    long GetCurrentMethod() const;
    // The request to offer all group names instead of the selection's.
    bool IsShowingAllGroups() const;
    void SetShowAllGroups(bool showAll);

    // False, after showing "You have chosen unconnected atoms", when the
    // selected atoms are not one connected piece.
    static bool checkSelectionConnected(MoleculeView molecule);
    // A new group of the current method from the selected atoms; an
    // unconnected selection shows its message and creates nothing.
    void SetFunctionalGroup(MoleculeView molecule, const CString& name);
    // A new group of method with a copy of atomIndices, unchecked.
    void SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atomIndices);
    // Replaces atomIndices by the atoms of the group at groupPosition; a
    // position outside the method's table leaves it empty.
    void GetAtomsForFuncGroup(int method, int groupPosition, Array<int>& atomIndices);
    // Appends the names of the method's groups in key order.
    void GetFuncGroupsForMethod(int method, Array<CString>& names);
    // Deletes every group of the current method whose atoms in the atom list
    // are all selected (a group with none such counts as covered).
    void DeleteSelectedGroup(const List<Atom>& atoms);
    // The atoms (inside the atom list) of the first group of the current
    // method whose drawn rectangle holds point; none when no group does.
    Array<int> groupAtomsAtPoint(const List<Atom>& atoms, const CoordinateMapping& mapping, CPoint point);
    // True when no selected atom belongs to a group of the current method.
    bool AreSelectedAtomsAvailable(const List<Atom>& atoms);

    // Every group of every method, methods in ascending id and groups in key
    // order, with the method's name (empty for an id AddNewMethod never had).
    std::vector<MolfileGroup> ExportGroups();
    // Adds the groups under new keys, each keeping its colour, and names
    // each group's method unless its name is empty; replace first deletes
    // the groups of every method.
    void ImportGroups(const std::vector<MolfileGroup>& groups, bool replace);

    // The current method's groups by key.
    Hash<int, CAtomGroup>& CurrentGroups();
    // A method's groups by key.
    Hash<int, CAtomGroup>& GroupsOf(long method) { return m_groups[method]; }

private:
    bool m_showAllGroups = false;
    long m_currentMethod = -1;
    Hash<long, CString> m_methods;
    Hash<long, Hash<int, CAtomGroup>> m_groups;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MethodTable;
#endif
