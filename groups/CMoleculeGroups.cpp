#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"

const COLORREF CMolecule::s_groupColors[10] = {
    RGB(255, 0, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(255, 128, 0), RGB(255, 0, 255),
    RGB(0, 128, 255), RGB(0, 255, 128), RGB(0, 128, 128), RGB(128, 128, 0), RGB(128, 255, 0),
};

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
    group.m_color = CMolecule::s_groupColors[key % 10];
    return group;
}

// Groups outlive a new reading and the host may store any index, so a
// group's indices are checked against the current atom list wherever they are
// used as positions.
bool isAtomIndex(CMolecule& molecule, int atomIndex)
{
    return atomIndex >= 0 && atomIndex < molecule.GetNumAtoms();
}

// True when every index of the group inside the atom list is selected; a
// group with no such index counts as covered, like one without atoms.
bool isCoveredBySelection(CMolecule& molecule, const CAtomGroup& group)
{
    for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
        const int atomIndex = group.m_atomIndices[i];
        if (isAtomIndex(molecule, atomIndex) && !molecule.GetAtomAt(atomIndex).IsSelected()) {
            return false;
        }
    }
    return true;
}

// The group's indices that lie inside the atom list, in stored order.
Array<int> indicesInAtomList(CMolecule& molecule, const CAtomGroup& group)
{
    Array<int> inside;
    for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
        if (isAtomIndex(molecule, group.m_atomIndices[i])) {
            inside.Add(group.m_atomIndices[i]);
        }
    }
    return inside;
}

}  // namespace

void CMolecule::AddNewMethod(int id, CString name)
{
    m_methods[id] = name;
}

int CMolecule::GetNumMethods()
{
    return m_methods.GetCount();
}

int CMolecule::GetMethodIdAt(int position)
{
    return static_cast<int>(m_methods.GetKeyAt(position));
}

CString CMolecule::GetMethodNameAt(int position)
{
    return m_methods.GetValueAt(position);
}

void CMolecule::SetCurrentMethod(long id)
{
    m_currentMethod = id;
}

long CMolecule::GetCurrentMethod()
{
    return m_currentMethod;
}

bool CMolecule::IsShowingAllGroups()
{
    return m_showAllGroups;
}

void CMolecule::SetShowAllGroups(bool showAll)
{
    m_showAllGroups = showAll;
}

// The selection stays as it is; whether its atoms already belong to other
// groups is the caller's question (AreSelectedAtomsAvailable).
void CMolecule::SetFunctionalGroup(const CString& name)
{
    if (!selectedAtomsAreConnected()) {
        AfxMessageBox(kUnconnectedAtoms);
        return;
    }
    CAtomGroup& group = addGroup(m_groups[m_currentMethod], name);
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).IsSelected()) {
            group.m_atomIndices.Add(i);
        }
    }
}

void CMolecule::SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atomIndices)
{
    addGroup(m_groups[method], name).m_atomIndices = atomIndices;
}

void CMolecule::GetAtomsForFuncGroup(int method, int groupPosition, Array<int>& atomIndices)
{
    atomIndices = m_groups[method].GetValueAt(groupPosition).m_atomIndices;
}

void CMolecule::GetFuncGroupsForMethod(int method, Array<CString>& names)
{
    Hash<int, CAtomGroup>& groups = m_groups[method];
    for (int p = 0; p < groups.GetCount(); ++p) {
        names.Add(groups.GetValueAt(p).m_name);
    }
}

void CMolecule::GetFunctionalGroups(Array<CString>& names)
{
    if (!selectedAtomsAreConnected()) {
        AfxMessageBox(kUnconnectedAtoms);
        return;
    }
    getFunctionalGroups(static_cast<int>(m_currentMethod), names, m_showAllGroups);
}

// Every group the selection covers goes at once; positions are collected
// first because removal renumbers them.
void CMolecule::DeleteSelectedGroup()
{
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    Array<int> covered;
    for (int p = 0; p < groups.GetCount(); ++p) {
        if (isCoveredBySelection(*this, groups.GetValueAt(p))) {
            covered.Add(p);
        }
    }
    if (covered.GetSize() > 0) {
        groups.RemoveAt(covered);
    }
}

// A group whose atoms lie on one horizontal or vertical line has an empty
// rectangle and cannot be picked; of overlapping groups the lower key wins.
void CMolecule::SelectGroupByPoint(CPoint point)
{
    ClearAllAtomSelections();
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    const int count = groups.GetCount();
    for (int p = 0; p < count; ++p) {
        const Array<int> atoms = indicesInAtomList(*this, groups.GetValueAt(p));
        CRect rect;
        getRectForAtoms(rect, atoms);
        rect.NormalizeRect();
        if (rect.PtInRect(point)) {
            SetAtomSelection(atoms, true);
            return;
        }
    }
}

bool CMolecule::AreSelectedAtomsAvailable()
{
    Hash<int, CAtomGroup>& groups = m_groups[m_currentMethod];
    for (int p = 0; p < groups.GetCount(); ++p) {
        const CAtomGroup& group = groups.GetValueAt(p);
        for (int i = 0; i < group.m_atomIndices.GetSize(); ++i) {
            const int atomIndex = group.m_atomIndices[i];
            if (isAtomIndex(*this, atomIndex) && m_atoms.GetAt(atomIndex).IsSelected()) {
                return false;
            }
        }
    }
    return true;
}
