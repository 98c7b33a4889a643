// SPDX-License-Identifier: BSD-3-Clause
#include "groups/MethodTable.h"

#include "chemistry/Connectivity.h"
#include "platform/MessageBox.h"

namespace kelvane {

namespace {

const char kUnconnectedAtoms[] = "You have chosen unconnected atoms";

// One past the largest key the table ever held, removed groups included, so
// a key is never given twice in one molecule.
int newGroupKey(const Hash<int, CAtomGroup>& groups)
{
    int last = 0;
    return groups.GetLastKey(last) ? last + 1 : 0;
}

// Stores a new group under the next key, coloured by that key.
CAtomGroup& addGroup(Hash<int, CAtomGroup>& groups, const CString& name)
{
    const int key = newGroupKey(groups);
    CAtomGroup& group = groups[key];
    group.m_name = name;
    group.m_color = MethodTable::kGroupColors[key % 10];
    return group;
}

// Groups outlive a new reading and the host may store any index, so a
// group's indices are checked against the current atom list wherever they are
// used as positions.
bool isAtomIndex(const List<Atom>& atoms, int atomIndex)
{
    return atomIndex >= 0 && atomIndex < atoms.GetCount();
}

// True when every index of the group inside the atom list is selected; a
// group with no such index counts as covered, like one without atoms.
bool isCoveredBySelection(const List<Atom>& atoms, const CAtomGroup& group)
{
    for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
        const int atomIndex = group.m_atomIndices[i];
        if (isAtomIndex(atoms, atomIndex) && !atoms.GetAt(atomIndex).IsSelected()) {
            return false;
        }
    }
    return true;
}

// The group's indices that lie inside the atom list, in stored order.
Array<int> indicesInAtomList(const List<Atom>& atoms, const CAtomGroup& group)
{
    Array<int> inside;
    for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
        if (isAtomIndex(atoms, group.m_atomIndices[i])) {
            inside.Add(group.m_atomIndices[i]);
        }
    }
    return inside;
}

}  // namespace

void MethodTable::init()
{
    m_showAllGroups = false;
    m_currentMethod = -1;
}

void MethodTable::AddNewMethod(int id, CString name)
{
    m_methods[id] = name;
}

int MethodTable::GetNumMethods() const
{
    return m_methods.GetCount();
}

int MethodTable::GetMethodIdAt(int position)
{
    return static_cast<int>(m_methods.GetKeyAt(position));
}

CString MethodTable::GetMethodNameAt(int position)
{
    return m_methods.GetValueAt(position);
}

void MethodTable::SetCurrentMethod(long id)
{
    m_currentMethod = id;
}

long MethodTable::GetCurrentMethod() const
{
    return m_currentMethod;
}

bool MethodTable::IsShowingAllGroups() const
{
    return m_showAllGroups;
}

void MethodTable::SetShowAllGroups(bool showAll)
{
    m_showAllGroups = showAll;
}

// The selection stays as it is; whether its atoms already belong to other
// groups is the caller's question (AreSelectedAtomsAvailable).
void MethodTable::SetFunctionalGroup(MoleculeView molecule, const CString& name)
{
    if (!checkSelectionConnected(molecule)) {
        return;
    }
    CAtomGroup& group = addGroup(m_groups[m_currentMethod], name);
    for (int i = 0; i < molecule.atoms.GetCount(); ++i) {
        if (molecule.atoms.GetAt(i).IsSelected()) {
            group.m_atomIndices.Add(i);
        }
    }
}

void MethodTable::SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atomIndices)
{
    addGroup(m_groups[method], name).m_atomIndices = atomIndices;
}

void MethodTable::GetAtomsForFuncGroup(int method, int groupPosition, Array<int>& atomIndices)
{
    atomIndices = m_groups[method].GetValueAt(groupPosition).m_atomIndices;
}

void MethodTable::GetFuncGroupsForMethod(int method, Array<CString>& names)
{
    Hash<int, CAtomGroup>& groups = m_groups[method];
    for (int p = 0; p < groups.GetCount(); ++p) {
        names.Add(groups.GetValueAt(p).m_name);
    }
}

bool MethodTable::checkSelectionConnected(MoleculeView molecule)
{
    if (!Connectivity::selectedAtomsAreConnected(molecule)) {
        AfxMessageBox(kUnconnectedAtoms);
        return false;
    }
    return true;
}

// Every group the selection covers goes at once; positions are collected
// first because removal renumbers them.
void MethodTable::DeleteSelectedGroup(const List<Atom>& atoms)
{
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    Array<int> covered;
    for (int p = 0; p < groups.GetCount(); ++p) {
        if (isCoveredBySelection(atoms, groups.GetValueAt(p))) {
            covered.Add(p);
        }
    }
    if (covered.GetSize() > 0) {
        groups.RemoveAt(covered);
    }
}

// A group whose atoms lie on one horizontal or vertical line has an empty
// rectangle and cannot be picked; of overlapping groups the lower key wins.
Array<int> MethodTable::groupAtomsAtPoint(const List<Atom>& atoms, const CoordinateMapping& mapping, CPoint point)
{
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    const int count = groups.GetCount();
    for (int p = 0; p < count; ++p) {
        Array<int> inside = indicesInAtomList(atoms, groups.GetValueAt(p));
        CRect rect;
        mapping.getRectForAtoms(atoms, rect, inside);
        rect.NormalizeRect();
        if (rect.PtInRect(point)) {
            return inside;
        }
    }
    return Array<int>();
}

bool MethodTable::AreSelectedAtomsAvailable(const List<Atom>& atoms)
{
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    for (int p = 0; p < groups.GetCount(); ++p) {
        const CAtomGroup& group = groups.GetValueAt(p);
        for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
            const int atomIndex = group.m_atomIndices[i];
            if (isAtomIndex(atoms, atomIndex) && atoms.GetAt(atomIndex).IsSelected()) {
                return false;
            }
        }
    }
    return true;
}

std::vector<MolfileGroup> MethodTable::ExportGroups()
{
    std::vector<MolfileGroup> exported;
    for (int m = 0; m < m_groups.GetCount(); ++m) {
        const long method = m_groups.GetKeyAt(m);
        Hash<int, CAtomGroup>& groups = m_groups.GetValueAt(m);
        CString methodName;
        m_methods.Lookup(method, methodName);
        for (int p = 0; p < groups.GetCount(); ++p) {
            const CAtomGroup& group = groups.GetValueAt(p);
            MolfileGroup out;
            out.method = method;
            out.methodName = methodName;
            out.name = group.m_name;
            out.color = group.m_color;
            for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
                out.atoms.push_back(group.m_atomIndices[i]);
            }
            exported.push_back(std::move(out));
        }
    }
    return exported;
}

void MethodTable::ImportGroups(const std::vector<MolfileGroup>& groups, bool replace)
{
    for (int m = 0; replace && m < m_groups.GetCount(); ++m) {
        Hash<int, CAtomGroup>& table = m_groups.GetValueAt(m);
        Array<int> all;
        for (int p = 0; p < table.GetCount(); ++p) {
            all.Add(p);
        }
        if (all.GetSize() > 0) {
            table.RemoveAt(all);
        }
    }
    for (const MolfileGroup& group : groups) {
        if (!group.methodName.IsEmpty()) {
            m_methods[group.method] = group.methodName;
        }
        CAtomGroup& added = addGroup(m_groups[group.method], group.name);
        added.m_color = group.color;
        for (int atom : group.atoms) {
            added.m_atomIndices.Add(atom);
        }
    }
}

Hash<int, CAtomGroup>& MethodTable::CurrentGroups()
{
    return m_groups[m_currentMethod];
}

}  // namespace kelvane
