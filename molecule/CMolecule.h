// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "chemistry/Aromaticity.h"
#include "chemistry/KekuleForm.h"
#include "chemistry/MolecularFormula.h"
#include "chemistry/RingPerceiver.h"
#include "containers/Array.h"
#include "containers/Hash.h"
#include "containers/List.h"
#include "groups/AtomSelection.h"
#include "groups/MethodTable.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"
#include "molecule/CAtomGroup.h"
#include "molecule/CMolFile.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "render/StructureRenderer.h"

namespace kelvane {

class CDC;
class CRgn;

// One molecule read from V2000 molfile text: its atoms and bonds, chemistry
// on them, its drawing, the user's selection and numbering, and per-method
// functional groups. A host may derive from it to supply the functional-group
// names that fit a selection (getFunctionalGroups).
//
// Atom index: 0-based position in the atom list. Atom number: index + 1, as
// bonds and property lines use it. User number: set to the atom number by
// reading, changed by renumbering.
//
// The molecule owns its atoms, bonds and molfile text; everything else is a
// part with its own state that each member forwards to: the reader
// (molecule/MolfileReader), ring perception, the hydrogen model and the
// formula (chemistry/), the renderer with the mapping of the last drawing
// (render/StructureRenderer), the selection and the method/group table
// (groups/).
class KELVANE_API CMolecule {
public:
    // --- Object ----------------------------------------------------------

    // An empty molecule: no atoms, bonds or methods, current method -1.
    CMolecule();
    // Copies everything but the molfile text, its CMolFile and the show-all flag.
    CMolecule(const CMolecule& other);
    // Virtual, since hosts derive from it (getFunctionalGroups).
    virtual ~CMolecule();
    // Takes over what the copy constructor copies; the target keeps its own
    // molfile text, CMolFile and show-all flag. Self-assignment changes nothing.
    virtual void operator=(const CMolecule& other);

    // --- Reading ---------------------------------------------------------

    // Reads a V2000 molfile text; false (with its message, where there is
    // one) on a format error, leaving no atoms and no bonds.
    bool ParseLines(const CString& text);
    // ParseLines on the length bytes at text, without a CString of them
    // first (a name of its own, so &CMolecule::ParseLines stays one member).
    bool ParseBytes(const char* text, int length);
    // Only stores text as the molfile text; everything else stays.
    bool ParseLines2(const CString& text);
    // The format test: false, with its message, for a V3000 counts line
    // unless line 2 names "ISISHOST".
    bool IsFileValid(Array<CString>& lines);
    // A copy of the molfile text last handed in.
    CString GetMolfileString();

    // The sizes of the atom and bond lists as read.
    int GetNumAtoms() const;
    int GetNumBonds() const;
    // The record at a 0-based index; callers keep it below the count.
    Atom& GetAtomAt(int index);
    Bond& GetBondAt(int index);

    // --- Chemistry -------------------------------------------------------

    // The molecular formula: the elements above neon, then the others
    // (hydrogen and unknown symbols among them), each group in byte order of
    // the symbols, each count written when above 1. Empty without atoms.
    CString GetFormula();
    // The same counts in Hill order: C, H, then the other symbols in byte
    // order; without carbon every symbol in byte order.
    CString GetHillFormula();
    // The molecular weight in g/mol, implicit hydrogens included; labelled
    // atoms (Atom::GetIsotope) weigh their isotope's mass.
    double GetMolWt();
    // GetFormula, GetHillFormula and GetMolWt together, from one count.
    MolecularFormula::Summary GetFormulaSummary();
    // Fills rings with one entry per ring, keys 0, 1, 2, ... and the rings'
    // atom indices as values.
    void GetRings(Hash<int, Array<int>>& rings);
    // The number of rings GetRings gives, and IsRingSearchComplete as it
    // leaves it, without listing them.
    int GetRingCount();
    // True when the last GetRings gave every ring of the exhaustive search;
    // false when it ran out of budget and gave the smallest set of smallest
    // rings instead.
    bool IsRingSearchComplete() const;
    // Whether the atom or bond at an index is aromatic by Hueckel's rule on
    // the rings of the molecule's Kekule form; false for an index outside
    // the list. The first call after a reading finds the answer for all.
    bool IsAromaticAtom(int atomIndex);
    bool IsAromaticBond(int bondIndex);
    // The bond's order in the Kekule form of the aromatic bonds: 1 or 2 for
    // an aromatic bond, the bond's own type for any other (4 where its
    // aromatic system has no Kekule form); 0 for an index outside the list.
    int GetKekuleBondOrder(int bondIndex) const;
    // Appends one atom index per aromatic system without a Kekule form (its
    // first atom that finds no double bond), in ascending order; none when
    // every system has one.
    void GetAromaticSystemsWithoutKekuleForm(Array<int>& atomIndices) const;
    // One element per bond in each array: the user numbers and symbols of
    // both ends and the bond order. False, arrays untouched, without bonds.
    bool GetBondInfo(Array<long>& userNumbers1, Array<long>& userNumbers2, Array<CString>& symbols1,
                     Array<CString>& symbols2, Array<char>& orders);

    // --- Drawing ---------------------------------------------------------

    // Draws the structure into rect (MM_HIMETRIC, top >= bottom), label cells
    // filled with color: with element labels (a carbon's only when no bond
    // joins it to another atom or it has a charge or a radical), with user
    // numbers instead, or with labels, the selection and the current method's
    // groups. Bonds use the selected pen; an aromatic bond is a double bond
    // whose second line is that pen dashed. An inverted rect draws nothing
    // and says so once through the message handler. (MoleculePicture in
    // the Qt layer draws a whole picture in one call.)
    void Draw(CDC* pDC, const CRect& rect, unsigned long color);
    void DrawWithNumbers(CDC* pDC, const CRect& rect, unsigned long color);
    void DrawSelectionsAndGroups(CDC* pDC, const CRect& rect, unsigned long color);
    // The style of later drawings (classic until set); reading and copying
    // a molecule keep it, a copy takes the original's.
    void SetDrawingStyle(const DrawingStyle& style);
    const DrawingStyle& GetDrawingStyle() const;

    // --- Selection and numbering -----------------------------------------

    // Sets one atom's selected flag and keeps the count; an index outside
    // the atom list does nothing.
    void SetAtomSelection(int atomIndex, bool select);
    // The same for each index of atomIndices.
    void SetAtomSelection(const Array<int>& atomIndices, bool select);
    // Unselects every atom.
    void ClearAllAtomSelections();
    // The number of selected atoms.
    int GetNumSelectedAtoms();
    // Selects exactly the atoms whose drawn position lies inside.
    void SetSelectedRegion(const CRect& rect);
    void SetSelectedRegion(const CRgn& region);
    // Appends the drawn positions of the selected atoms.
    void GetSelectedPoints(Array<CPoint>& points);
    // The bounding box of the selected atoms; untouched when none is selected.
    void GetSelectionRect(CRect& rect);
    // Gives the atom nearest to point the user number; the atom that held it
    // takes the old one. Numbers outside 1 .. atom count are ignored.
    void SetAtomNumber(CPoint point, int number);
    // Atom number in, user number out; and back.
    void MolToUser(int& number);
    void UserToMol(int& number);

    // --- Methods and functional groups -----------------------------------
    //
    // Methods and group tables are independent: groups may be stored under
    // any method id, -1 included, and an id without groups has an empty
    // table. Positions count from 0 in ascending id or key order. A new
    // group's key is one past the largest key its method ever held, so keys
    // are never reused.

    // Stores name for id: a new method, or a new name for an existing id.
    void AddNewMethod(int id, CString name);
    // The number of methods.
    int GetNumMethods();
    // Id and name at a position in ascending id order; a position outside
    // 0 .. count - 1 gives 0 and an empty name.
    int GetMethodIdAt(int position);
    CString GetMethodNameAt(int position);
    // Any id, known to AddNewMethod or not; -1 (none) on a new molecule and
    // after each reading.
    void SetCurrentMethod(long id);
    long GetCurrentMethod();
    // The request to offer all names, passed to getFunctionalGroups; false
    // on a new molecule and after each reading, not copied.
    bool IsShowingAllGroups();
    void SetShowAllGroups(bool showAll);
    // A new group of the current method from the selected atoms (none
    // selected: a group without atoms); an unconnected selection shows
    // "You have chosen unconnected atoms" and creates nothing.
    void SetFunctionalGroup(const CString& name);
    // A new group of method with a copy of atomIndices, unchecked.
    void SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atomIndices);
    // Replaces atomIndices by the atoms of the group at groupPosition; a
    // position outside the method's table leaves it empty.
    void GetAtomsForFuncGroup(int method, int groupPosition, Array<int>& atomIndices);
    // Appends the names of the method's groups in key order; none for an
    // unknown method.
    void GetFuncGroupsForMethod(int method, Array<CString>& names);
    // Appends the names getFunctionalGroups offers for the current method
    // and selection; an unconnected selection shows "You have chosen
    // unconnected atoms" and appends nothing.
    void GetFunctionalGroups(Array<CString>& names);
    // Deletes every group of the current method whose atoms in the atom list
    // are all selected (a group with none such counts as covered).
    void DeleteSelectedGroup();
    // Clears the selection, then selects the atoms of the first group of
    // the current method whose drawn rectangle holds the logical point
    // (right and bottom edges outside); none: nothing stays selected.
    void SelectGroupByPoint(CPoint point);
    // True when no selected atom belongs to a group of the current method;
    // true with nothing selected.
    bool AreSelectedAtomsAvailable();

    // The molfile text with every method's groups as data S-groups, and the
    // atoms' user numbers too with withUserNumbers; the text's own S-groups
    // and other lines stay as they are. The text unchanged when there is
    // nothing to write.
    CString GetMolfileStringWithGroups(bool withUserNumbers = false);
    // Adds the groups a molfile text carries as this library's S-groups
    // (replace: in place of every group there was), with their methods'
    // names and colours, and its user numbers when they number exactly
    // these atoms. Each bad S-group line is shown with its line number;
    // false when there was one, everything else being read all the same.
    // Other S-groups: MolfileSGroups::Read.
    bool ReadGroupsFromMolfile(const CString& text, bool replace);

    // The colours of groups, by group key modulo 10.
    static const COLORREF s_groupColors[10];

    // --- Storage ---------------------------------------------------------

    // The molfile text in compressed printable form; empty without text.
    CString GetCompressedMolfileString();
    // GetMolfileStringWithGroups in compressed printable form.
    CString GetCompressedMolfileStringWithGroups();
    // Takes stored (compressed or plain) text: parse reads it, otherwise
    // only the text is stored.
    void ParseCompressedString(const CString& text, bool parse);

protected:
    // Appends the functional-group names that fit the selected atoms of
    // method, or all names when showAll is set. Hosts override it.
    virtual void getFunctionalGroups(int method, Array<CString>& names, bool showAll);

private:
    friend class MoleculeTestAccess;

    void init();
    void copy(const CMolecule& other);
    void destroy();
    // Reads the molfile text just stored.
    bool parseStoredText();
    // After a reading that succeeded: the bounds of the drawing and the
    // implicit hydrogens. Returns read.
    bool finishReading(bool read);
    MoleculeView view() const { return MoleculeView{m_atoms, m_bonds}; }
    // The aromatic flags, found on first use after each reading.
    const Aromaticity& aromaticity();

    List<Atom> m_atoms;
    List<Bond> m_bonds;
    CString m_molfileText;
    CMolFile m_molFile;
    RingPerceiver m_rings;
    KekuleForm m_kekule;
    Aromaticity m_aromaticity;
    StructureRenderer m_renderer;
    AtomSelection m_selection;
    MethodTable m_methods;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CMolecule;
#endif
