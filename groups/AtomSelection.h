// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "containers/List.h"
#include "molecule/Atom.h"
#include "platform/Api.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "render/CoordinateMapping.h"

namespace kelvane {

class CRgn;

// The user's selection of atoms: the atoms' selected flags, changed only
// here, and their count. Positions come from the mapping of the last drawing.
class KELVANE_API AtomSelection {
public:
    // No atom counted as selected; the flags are the atoms' own.
    void init();

    // Sets one atom's flag and keeps the count; an index outside the list
    // does nothing.
    void SetAtomSelection(List<Atom>& atoms, int atomIndex, bool select);
    void SetAtomSelection(List<Atom>& atoms, const Array<int>& atomIndices, bool select);
    void ClearAllAtomSelections(List<Atom>& atoms);
    int GetNumSelectedAtoms() const;
    // Selects exactly the atoms drawn inside; rect in hit-test form (top <=
    // bottom, right and bottom edges outside).
    void SetSelectedRegion(List<Atom>& atoms, const CoordinateMapping& mapping, const CRect& rect);
    void SetSelectedRegion(List<Atom>& atoms, const CoordinateMapping& mapping, const CRgn& region);
    // Appends the drawn positions of the selected atoms.
    static void GetSelectedPoints(const List<Atom>& atoms, const CoordinateMapping& mapping, Array<CPoint>& points);
    // The bounding box of the selected atoms; untouched when none is selected.
    static void GetSelectionRect(const List<Atom>& atoms, const CoordinateMapping& mapping, CRect& rect);

private:
    int m_numSelectedAtoms = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::AtomSelection;
#endif
