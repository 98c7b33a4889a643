// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "containers/Hash.h"
#include "molecule/CAtomGroup.h"
#include "molecule/MoleculeView.h"
#include "platform/CPen.h"
#include "platform/CRect.h"
#include "render/BondShapes.h"
#include "render/CoordinateMapping.h"
#include "render/ModernLabel.h"

namespace kelvane {

class CDC;
class KekuleForm;

// One drawing pass of the modern style over the mapping of the drawing:
// sizes from the mean bond length, bonds stopped short of the labels and
// split half and half between the colours of their atoms, hydrogens on the
// side away from the bonds, and groups as translucent halos behind the
// structure with their names placed off the bonds. Internal to the render
// subsystem; StructureRenderer runs it.
class ModernRenderer {
public:
    // background: the colour the picture is drawn on; color: element colours
    // (else every atom in the context's text colour); kekule, when given,
    // the Kekule form in which aromatic bonds are drawn.
    ModernRenderer(CDC* dc, const CoordinateMapping& mapping, MoleculeView molecule, bool color,
                   COLORREF background, const KekuleForm* kekule = nullptr);

    // Halos of the groups' colours behind their atoms and bonds.
    void DrawGroupHalos(Hash<int, CAtomGroup>& groups);
    // The bonds, then the element labels or, with numbers, the user numbers.
    void DrawStructure(bool withNumbers);
    // Each group's name in a readable shade of its colour, on a background
    // patch, where it crosses no bond or label if it can.
    void DrawGroupNames(Hash<int, CAtomGroup>& groups);

    // The offset of the lines of a double bond, in logical units.
    int BondSpacing() const;

private:
    // Lays out the labels (or numbers) of the atoms that show one.
    void layOutLabels(bool withNumbers);
    // The directions a label keeps clear of: its atom's bonds, or for an
    // atom without bonds the atoms near it (another fragment's).
    std::vector<Direction> crowding(int atomIndex) const;
    void drawBond(int bondIndex);
    void drawDoubleLines(const Segment& bond, int index1, int index2, int order, bool crossed);
    // The text with the top-left of its cell at (left, top), not clipped.
    void drawTextAt(const CString& text, LONG left, LONG top);

    // The part of the bond between two atoms outside the labels at its
    // ends; false when nothing is left.
    bool visiblePart(int index1, int index2, Segment& part) const;
    // Where the bond's other atoms lie: +1 on the right of 1 -> 2, -1 on
    // the left, 0 both or neither.
    int ringSide(int index1, int index2) const;

    // A polyline to stroke in the colour and pen style, drawn by flushStrokes.
    void queue(COLORREF color, int style, const CPoint* points, int count);
    void flushStrokes();
    // The segment, each half in its atom's colour.
    void strokeSplit(const Segment& segment, COLORREF first, COLORREF second, int style = PS_SOLID);

    CDC* m_dc;
    const CoordinateMapping& m_mapping;
    const KekuleForm* m_kekule;
    MoleculeView m_molecule;
    COLORREF m_background;
    COLORREF m_ink;
    std::vector<CPoint> m_points;
    std::vector<COLORREF> m_colours;
    std::vector<char> m_labelled;
    std::vector<ModernLabel> m_labels;
    // Neighbours of each atom by index, for bond sides and label sides.
    std::vector<std::vector<int>> m_neighbours;
    double m_bondLength = 0.0;
    double m_stroke = 1.0;
    double m_em = 0.0;
    ModernLabel::Fonts m_fonts;
    struct Stroke {
        COLORREF color;
        int style;
        size_t first;
        int count;
    };
    std::vector<Stroke> m_strokes;
    std::vector<CPoint> m_strokePoints;
    // The bonds as drawn and the label boxes, which group names avoid.
    std::vector<Segment> m_drawnBonds;
    std::vector<CRect> m_labelBoxes;
};

}  // namespace kelvane
