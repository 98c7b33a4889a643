// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "containers/List.h"
#include "molecule/Atom.h"
#include "platform/Api.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"

namespace kelvane {

// Maps molfile coordinates into a drawing rectangle: the atoms' extent with
// margins for labels, fitted to the rectangle on its tight axis and centred
// on the other. A drawing sets the mapping, which then stays for hit tests
// until the next drawing.
class KELVANE_API CoordinateMapping {
public:
    // Bounds, extent and offsets back to 0; the scale and the rectangle stay.
    void init();

    // The extent of the atoms' coordinates, widened by the label margins;
    // unchanged without atoms.
    void CalcBounds(const List<Atom>& atoms);
    // Fits the margined extent into rect and keeps rect. A degenerate
    // rectangle or an empty extent gives scale 0.
    void setBoundingRatio(const CRect& rect);
    // A scale and offsets chosen by the caller instead of fitted to a
    // rectangle, for a fixed magnification.
    void SetScaleAndOffsets(double scale, double offsetX, double offsetY);

    // The drawn position of an atom; (0, 0) for an index outside the list.
    CPoint getAtomCoords(const List<Atom>& atoms, int atomIndex) const;
    // The y-up bounding rectangle (top >= bottom) of the listed atoms; an
    // empty list leaves rect as it was.
    void getRectForAtoms(const List<Atom>& atoms, CRect& rect, const Array<int>& atomIndices) const;

    // Logical units per molfile unit; 0 before the first fit.
    double Scale() const { return m_scale; }
    double OffsetX() const { return m_offsetX; }
    double OffsetY() const { return m_offsetY; }
    // The margined extent in molfile units.
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    // The rectangle last fitted to; (0, 0, 0, 0) before the first.
    const CRect& DrawRect() const { return m_drawRect; }

private:
    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_maxX = 0.0;
    double m_maxY = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_scale = 0.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    CRect m_drawRect;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CoordinateMapping;
#endif
