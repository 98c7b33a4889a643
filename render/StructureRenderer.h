// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Hash.h"
#include "molecule/CAtomGroup.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "render/CoordinateMapping.h"
#include "render/DrawingStyle.h"

namespace kelvane {

class CDC;
class KekuleForm;

// Draws a molecule's structure into a device context: bonds as lines, then
// element labels or numbers in opaque cells over them, and on request the
// selection and one method's groups; or all of it in the modern style
// (ModernRenderer). Owns the mapping of the last drawing (for hit tests),
// the bond spacing of a pass, the label font and the style, which init
// leaves as it is.
class KELVANE_API StructureRenderer {
public:
    StructureRenderer() { init(); }

    // Mapping bounds and offsets, the spacing and the font back to their
    // starting values; the scale and the last rectangle stay.
    void init();
    // The label font at the current scale, face "Arial".
    void InitFont(LOGFONTA& lf) const;

    // Draws into rect (MM_HIMETRIC, top >= bottom), label cells filled with
    // color: with element labels, with user numbers instead, or with labels,
    // the selection and groups. An inverted rectangle, a molecule without
    // atoms or no context draw nothing and keep the last mapping; the first
    // inverted rectangle says so through the message handler. The groups
    // are not changed, but reading a hash by position may rebuild its index.
    // The modern style draws aromatic bonds in their Kekule form when one
    // is given (computed on the same bonds).
    void Draw(CDC* pDC, MoleculeView molecule, const CRect& rect, unsigned long color,
              const KekuleForm* kekule = nullptr);
    void DrawWithNumbers(CDC* pDC, MoleculeView molecule, const CRect& rect, unsigned long color,
                         const KekuleForm* kekule = nullptr);
    void DrawSelectionsAndGroups(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>& groups,
                                 const CRect& rect, unsigned long color, const KekuleForm* kekule = nullptr);

    // One bond between two drawn points with the selected pen: order lines
    // apart by the pass's spacing (up to three), an aromatic bond's second
    // line dashed, query types with dotted lines. The first multiple bond of
    // a pass sets the spacing.
    void drawBond(CDC* pDC, int x1, int y1, int x2, int y2, int order);
    // Symbol, a colon per radical unit, then the hydrogens with their count;
    // empty for an index outside the list. (Drawings show radicals as dots.)
    static CString getAtomLabelAt(const List<Atom>& atoms, int atomIndex);

    // The mapping of the last drawing, which hit tests use.
    const CoordinateMapping& Mapping() const { return m_mapping; }
    CoordinateMapping& Mapping() { return m_mapping; }
    // The spacing of multiple-bond lines in the last pass; 0 before one.
    int BondSpacing() const { return m_bondSpacing; }
    void SetBondSpacing(int spacing) { m_bondSpacing = spacing; }
    const LOGFONTA& LogFont() const { return m_logFont; }
    // The style of later drawings; classic until set.
    const DrawingStyle& Style() const { return m_style; }
    void SetStyle(const DrawingStyle& style) { m_style = style; }

private:
    void draw(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>* groups, const CRect& rect,
              unsigned long color, bool withNumbers, bool withSelection, bool withGroups, const KekuleForm* kekule);
    void drawModern(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>* groups, COLORREF background,
                    bool withNumbers, bool withSelection, const KekuleForm* kekule);
    void drawBonds(CDC* pDC, MoleculeView molecule, bool withNumbers);
    // Tells the user, once per renderer, why an inverted rectangle draws nothing.
    void reportInvertedRect(const CRect& rect);
    void drawBond(CDC* pDC, MoleculeView molecule, int bondIndex);
    void drawBond(CDC* pDC, CPoint p1, CPoint p2, int order, int stereo);
    void drawSelectedAtoms(CDC* pDC, const List<Atom>& atoms);
    void drawCurrentGroups(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>& groups);

    CoordinateMapping m_mapping;
    int m_bondSpacing = 0;
    bool m_reportedInvertedRect = false;
    LOGFONTA m_logFont;
    DrawingStyle m_style;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::StructureRenderer;
#endif
