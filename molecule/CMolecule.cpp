// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/CMolecule.h"

#include "chemistry/BondReport.h"
#include "chemistry/HydrogenModel.h"
#include "chemistry/MolecularFormula.h"
#include "groups/MolfileGroupStore.h"
#include "groups/UserNumbering.h"
#include "molecule/MolfileReader.h"
#include "storage/MolfileStorage.h"

namespace kelvane {

// Keeps one molecule's atom list, bond list and molfile text, and hands most requests to the part
// that does the work, passing it the lists or a view of them. A reading stores the text, clears
// what the previous one left, fills the lists and, on success, computes the drawing bounds, the
// Kekule form and the implicit hydrogens. Aromatic flags wait for the first question about them.
// Region selection, renumbering by point and group picking share the renderer's mapping, so they
// depend on the last drawing.
const COLORREF CMolecule::s_groupColors[10] = {
    MethodTable::kGroupColors[0], MethodTable::kGroupColors[1], MethodTable::kGroupColors[2],
    MethodTable::kGroupColors[3], MethodTable::kGroupColors[4], MethodTable::kGroupColors[5],
    MethodTable::kGroupColors[6], MethodTable::kGroupColors[7], MethodTable::kGroupColors[8],
    MethodTable::kGroupColors[9],
};

// --- Object -----------------------------------------------------------------

CMolecule::CMolecule()
{
    init();
}

CMolecule::CMolecule(const CMolecule& other)
{
    // Must run before copy(), which reads this object's own show-all flag and puts it back; a
    // copied molecule so starts with the initial flag, not with other's.
    init();
    copy(other);
}

CMolecule::~CMolecule()
{
    destroy();
}

void CMolecule::operator=(const CMolecule& other)
{
    copy(other);
}

void CMolecule::init()
{
    m_selection.init();
    m_renderer.init();
    m_methods.init();
}

// The lists keep their memory for the next reading; their own destructors
// and assignments free it.
void CMolecule::destroy()
{
    m_atoms.Clear();
    m_bonds.Clear();
    // Both results refer to atoms and bonds by index, so they go with the lists. Clearing the
    // aromaticity also makes aromaticity() compute it afresh for the next molecule.
    m_kekule.Clear();
    m_aromaticity.Clear();
}

// The text, its CMolFile and the show-all request stay the target's own.
void CMolecule::copy(const CMolecule& other)
{
    // Without this test destroy() would empty the very lists that are about to be copied.
    if (this == &other) {
        return;
    }
    destroy();
    // Assigning m_methods replaces the whole table, its flag included, so the target's value is
    // saved here and set again afterwards: true here and false in other ends as true.
    const bool showAll = m_methods.IsShowingAllGroups();
    m_selection = other.m_selection;
    m_renderer = other.m_renderer;
    m_methods = other.m_methods;
    m_methods.SetShowAllGroups(showAll);
    m_rings = other.m_rings;
    m_kekule = other.m_kekule;
    m_aromaticity = other.m_aromaticity;
    m_atoms = other.m_atoms;
    m_bonds = other.m_bonds;
}

// --- Reading ----------------------------------------------------------------

bool CMolecule::ParseLines(const CString& text)
{
    m_molfileText = text;
    return parseStoredText();
}

bool CMolecule::ParseBytes(const char* text, int length)
{
    m_molfileText.Empty();
    m_molfileText.Append(text, length);
    return parseStoredText();
}

bool CMolecule::parseStoredText()
{
    // The text is kept even when the reading fails: GetMolfileString() then returns the rejected
    // text while the lists are empty.
    m_molFile.SetBuffer(m_molfileText);
    // Both calls come before the reader fills the lists. Selection, methods and groups belong to
    // the old atoms, so they are reset even if the new text turns out to be unreadable.
    destroy();
    init();
    return finishReading(MolfileReader(m_atoms, m_bonds).ParseLines(m_molfileText));
}

bool CMolecule::finishReading(bool read)
{
    if (read) {
        m_renderer.Mapping().CalcBounds(m_atoms);
        // Has to precede calcHydrogens, which takes the Kekule form as input, and has to follow
        // the reading, since it works on the filled lists.
        m_kekule.Compute(view());
        HydrogenModel::calcHydrogens(m_atoms, m_bonds, m_kekule);
    }
    return read;
}

bool CMolecule::ParseLines2(const CString& text)
{
    // Neither the lists nor m_molFile follow the new text. Until a real reading,
    // GetMolfileString() gives the new text while GetFormula() still counts the old atoms.
    m_molfileText = text;
    return true;
}

bool CMolecule::IsFileValid(Array<CString>& lines)
{
    return MolfileReader::IsFileValid(lines);
}

CString CMolecule::GetMolfileString()
{
    return m_molfileText;
}

int CMolecule::GetNumAtoms() const
{
    return m_atoms.GetCount();
}

int CMolecule::GetNumBonds() const
{
    return m_bonds.GetCount();
}

Atom& CMolecule::GetAtomAt(int index)
{
    return m_atoms.GetAt(index);
}

Bond& CMolecule::GetBondAt(int index)
{
    return m_bonds.GetAt(index);
}

// --- Chemistry --------------------------------------------------------------

CString CMolecule::GetFormula()
{
    return MolecularFormula::GetFormula(m_atoms);
}

CString CMolecule::GetHillFormula()
{
    return MolecularFormula::GetHillFormula(m_atoms);
}

double CMolecule::GetMolWt()
{
    return MolecularFormula::GetMolWt(m_atoms);
}

MolecularFormula::Summary CMolecule::GetFormulaSummary()
{
    return MolecularFormula::GetSummary(m_atoms);
}

void CMolecule::GetRings(Hash<int, Array<int>>& rings)
{
    m_rings.GetRings(view(), rings);
}

int CMolecule::GetRingCount()
{
    return m_rings.CountRings(view());
}

bool CMolecule::IsRingSearchComplete() const
{
    // Tells about the last search m_rings made, so call GetRings or GetRingCount first. Neither
    // destroy() nor init() touches m_rings, so a new reading alone does not renew the answer.
    return m_rings.IsRingSearchComplete();
}

const Aromaticity& CMolecule::aromaticity()
{
    // One computation serves all atoms and bonds: after IsAromaticBond(3), IsAromaticAtom(0) only
    // looks up its flag. It builds on m_kekule, which finishReading has filled by then.
    if (!m_aromaticity.IsComputed()) {
        m_aromaticity.Compute(view(), m_kekule);
    }
    return m_aromaticity;
}

bool CMolecule::IsAromaticAtom(int atomIndex)
{
    return aromaticity().IsAromaticAtom(atomIndex);
}

bool CMolecule::IsAromaticBond(int bondIndex)
{
    return aromaticity().IsAromaticBond(bondIndex);
}

int CMolecule::GetKekuleBondOrder(int bondIndex) const
{
    return m_kekule.GetBondOrder(m_bonds, bondIndex);
}

void CMolecule::GetAromaticSystemsWithoutKekuleForm(Array<int>& atomIndices) const
{
    // Adds to what the caller's array already holds: with 7 in it and systems reported at 2 and 9,
    // it ends as 7, 2, 9.
    for (int atomIndex : m_kekule.GetSystemsWithoutForm()) {
        atomIndices.Add(atomIndex);
    }
}

bool CMolecule::GetBondInfo(Array<long>& userNumbers1, Array<long>& userNumbers2, Array<CString>& symbols1,
                            Array<CString>& symbols2, Array<char>& orders)
{
    return BondReport::GetBondInfo(view(), userNumbers1, userNumbers2, symbols1, symbols2, orders);
}

// --- Drawing ----------------------------------------------------------------

void CMolecule::Draw(CDC* pDC, const CRect& rect, unsigned long color)
{
    m_renderer.Draw(pDC, view(), rect, color, &m_kekule);
}

void CMolecule::DrawWithNumbers(CDC* pDC, const CRect& rect, unsigned long color)
{
    m_renderer.DrawWithNumbers(pDC, view(), rect, color, &m_kekule);
}

void CMolecule::DrawSelectionsAndGroups(CDC* pDC, const CRect& rect, unsigned long color)
{
    m_renderer.DrawSelectionsAndGroups(pDC, view(), m_methods.CurrentGroups(), rect, color, &m_kekule);
}

void CMolecule::SetDrawingStyle(const DrawingStyle& style)
{
    m_renderer.SetStyle(style);
}

const DrawingStyle& CMolecule::GetDrawingStyle() const
{
    return m_renderer.Style();
}

// --- Selection and numbering ------------------------------------------------

void CMolecule::SetAtomSelection(int atomIndex, bool select)
{
    m_selection.SetAtomSelection(m_atoms, atomIndex, select);
}

void CMolecule::SetAtomSelection(const Array<int>& atomIndices, bool select)
{
    m_selection.SetAtomSelection(m_atoms, atomIndices, select);
}

void CMolecule::ClearAllAtomSelections()
{
    m_selection.ClearAllAtomSelections(m_atoms);
}

int CMolecule::GetNumSelectedAtoms()
{
    // The count is kept by m_selection, while the flags sit in the atoms; selection changes go
    // through m_selection so that the two agree.
    return m_selection.GetNumSelectedAtoms();
}

void CMolecule::SetSelectedRegion(const CRect& rect)
{
    m_selection.SetSelectedRegion(m_atoms, m_renderer.Mapping(), rect);
}

void CMolecule::SetSelectedRegion(const CRgn& region)
{
    m_selection.SetSelectedRegion(m_atoms, m_renderer.Mapping(), region);
}

void CMolecule::GetSelectedPoints(Array<CPoint>& points)
{
    AtomSelection::GetSelectedPoints(m_atoms, m_renderer.Mapping(), points);
}

void CMolecule::GetSelectionRect(CRect& rect)
{
    AtomSelection::GetSelectionRect(m_atoms, m_renderer.Mapping(), rect);
}

void CMolecule::SetAtomNumber(CPoint point, int number)
{
    // Numbers are swapped, not overwritten: in a molecule just read, giving atom 2 the number 5
    // leaves atom 5 with number 2, so no number occurs twice.
    UserNumbering::SetAtomNumber(m_atoms, m_renderer.Mapping(), point, number);
}

void CMolecule::MolToUser(int& number)
{
    UserNumbering::MolToUser(m_atoms, number);
}

void CMolecule::UserToMol(int& number)
{
    UserNumbering::UserToMol(m_atoms, number);
}

// --- Methods and functional groups ------------------------------------------

void CMolecule::AddNewMethod(int id, CString name)
{
    m_methods.AddNewMethod(id, name);
}

int CMolecule::GetNumMethods()
{
    return m_methods.GetNumMethods();
}

int CMolecule::GetMethodIdAt(int position)
{
    return m_methods.GetMethodIdAt(position);
}

CString CMolecule::GetMethodNameAt(int position)
{
    return m_methods.GetMethodNameAt(position);
}

void CMolecule::SetCurrentMethod(long id)
{
    m_methods.SetCurrentMethod(id);
}

long CMolecule::GetCurrentMethod()
{
    return m_methods.GetCurrentMethod();
}

bool CMolecule::IsShowingAllGroups()
{
    return m_methods.IsShowingAllGroups();
}

void CMolecule::SetShowAllGroups(bool showAll)
{
    m_methods.SetShowAllGroups(showAll);
}

void CMolecule::SetFunctionalGroup(const CString& name)
{
    m_methods.SetFunctionalGroup(view(), name);
}

void CMolecule::SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atomIndices)
{
    m_methods.SetAtomsForFuncGroup(method, name, atomIndices);
}

void CMolecule::GetAtomsForFuncGroup(int method, int groupPosition, Array<int>& atomIndices)
{
    m_methods.GetAtomsForFuncGroup(method, groupPosition, atomIndices);
}

void CMolecule::GetFuncGroupsForMethod(int method, Array<CString>& names)
{
    m_methods.GetFuncGroupsForMethod(method, names);
}

void CMolecule::GetFunctionalGroups(Array<CString>& names)
{
    if (MethodTable::checkSelectionConnected(view())) {
        // A virtual call, so a host's override supplies the names. The show-all flag is merely
        // passed along; acting on it is up to the override.
        getFunctionalGroups(static_cast<int>(m_methods.GetCurrentMethod()), names, m_methods.IsShowingAllGroups());
    }
}

// The base version tells an unconfigured host that the names must be supplied.
void CMolecule::getFunctionalGroups(int, Array<CString>& names, bool showAll)
{
    names.Add("you");
    names.Add("need to");
    names.Add("implement");
    names.Add("this");
    names.Add("function,");
    if (showAll) {
        names.Add("show all");
    }
}

void CMolecule::DeleteSelectedGroup()
{
    m_methods.DeleteSelectedGroup(m_atoms);
}

void CMolecule::SelectGroupByPoint(CPoint point)
{
    // Atoms selected earlier would otherwise stay selected beside the group's. When no group is
    // hit, the index list is empty and the selection stays cleared.
    ClearAllAtomSelections();
    SetAtomSelection(m_methods.groupAtomsAtPoint(m_atoms, m_renderer.Mapping(), point), true);
}

bool CMolecule::AreSelectedAtomsAvailable()
{
    return m_methods.AreSelectedAtomsAvailable(m_atoms);
}

CString CMolecule::GetMolfileStringWithGroups(bool withUserNumbers)
{
    // Builds on the stored text and returns the result without storing it, so GetMolfileString()
    // still gives the text without these groups.
    return MolfileGroupStore::Write(m_molfileText, m_methods, m_atoms, withUserNumbers);
}

bool CMolecule::ReadGroupsFromMolfile(const CString& text, bool replace)
{
    // Works on atoms already read and does not store text. Call it after ParseLines, since a
    // reading resets the method table and would drop the groups.
    return MolfileGroupStore::Read(text, m_methods, m_atoms, replace);
}

// --- Storage ----------------------------------------------------------------

CString CMolecule::GetCompressedMolfileStringWithGroups()
{
    // Uses the default argument, so user numbers are left out of the stored form.
    return MolfileStorage::Compress(GetMolfileStringWithGroups());
}

CString CMolecule::GetCompressedMolfileString()
{
    return MolfileStorage::Compress(m_molfileText);
}

void CMolecule::ParseCompressedString(const CString& text, bool parse)
{
    const CString plain = MolfileStorage::Decompress(text);
    if (parse) {
        // The result is not passed on; after a format error the caller can tell by GetNumAtoms()
        // being 0.
        ParseLines(plain);
    } else {
        ParseLines2(plain);
    }
}

}  // namespace kelvane
