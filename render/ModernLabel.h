// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "molecule/Atom.h"
#include "platform/CFont.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CString.h"

namespace kelvane {

class CDC;

// A unit vector from an atom towards one of its neighbours.
struct Direction {
    double x = 0.0;
    double y = 0.0;
};

// One atom's label in the modern style, laid out around the atom before
// the bonds are drawn (they stop at its symbol) and drawn after them: the
// symbol centred on the atom, the hydrogens and their count on the side no
// bond comes from, a mass number raised before the symbol, the charge
// raised in the freest corner, radical dots on a free side. Internal to the
// render subsystem.
class ModernLabel {
public:
    // The fonts of a pass: the label's and the smaller one of counts,
    // mass numbers and charges, em the label font's size.
    struct Fonts {
        CFont label;
        CFont small;
        double em = 0.0;
        double smallEm = 0.0;
    };
    // The fonts of a label of em logical units, face "Arial".
    static Fonts FontsFor(double em);

    // Lays the label out, measuring in dc; towards holds the directions of
    // the atom's bonds (and of near atoms when it has none).
    void Layout(CDC* dc, const Atom& atom, CPoint p, const std::vector<Direction>& towards, const Fonts& fonts);
    // Draws it in the context's text colour; leaves the small font selected.
    void Draw(CDC* dc, const Fonts& fonts) const;

    // How far the label reaches from its atom along each axis, where bonds
    // stop: the symbol with the mass number, or a number.
    double ReachLeft() const { return m_left; }
    double ReachRight() const { return m_right; }
    double ReachUp() const { return m_up; }
    double ReachDown() const { return m_down; }
    // The box round all of the label (y up).
    const CRect& Box() const { return m_box; }

    // A label of text alone, centred on the atom (a user number).
    void LayoutText(CDC* dc, const CString& text, CPoint p, const Fonts& fonts);

private:
    enum class Side { Right, Up, Left, Down };

    struct Piece {
        CString text;
        LONG left = 0;
        LONG top = 0;
        bool small = false;
    };

    void add(const CString& text, double left, double top, bool small, LONG width, double size);
    static Side hydrogenSide(const std::vector<Direction>& towards);

    Piece m_pieces[6];
    int m_count = 0;
    bool m_minus = false;
    CRect m_minusCell;
    int m_minusStroke = 0;
    int m_dots = 0;
    CPoint m_dotCentre;
    int m_dotRadius = 0;
    bool m_dotsStacked = false;
    double m_left = 0.0;
    double m_right = 0.0;
    double m_up = 0.0;
    double m_down = 0.0;
    CRect m_box;
};

}  // namespace kelvane
