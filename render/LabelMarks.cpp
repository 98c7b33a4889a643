// SPDX-License-Identifier: BSD-3-Clause
#include "render/LabelMarks.h"

#include <cstdint>
#include <cstdlib>

#include "molecule/Atom.h"
#include "platform/CDC.h"
#include "render/DrawingArithmetic.h"

namespace kelvane {

// Works out from an atom's fields what its label shows, and draws the two marks made of shapes
// instead of text. showsLabel goes through radicalDots, so a radical value that yields no dots
// doesn't force a label on a bonded carbon. The drawing functions take their ink from the
// context's text colour, which the caller must have set beforehand.
bool showsLabel(const Atom& atom, bool bonded)
{
    return atom.m_id != "C" || !bonded || atom.m_charge != 0 || radicalDots(atom.m_radical) > 0 ||
           atom.GetIsotope() != 0;
}

int shownMassNumber(const Atom& atom)
{
    const int isotope = atom.GetIsotope();
    // Only the matching pair is dropped: D with isotope 2 gives 0, but C with isotope 13 gives 13.
    if ((isotope == 2 && atom.m_id == "D") || (isotope == 3 && atom.m_id == "T")) {
        return 0;
    }
    return isotope > 0 ? isotope : 0;
}

CString chargeMagnitude(int charge)
{
    CString text;
    // Widened first, since the lowest int has no positive counterpart in int.
    const long long magnitude = std::llabs(static_cast<long long>(charge));
    if (magnitude != 1) {
        text.Format("%lld", magnitude);
    }
    return text;
}

void drawMinus(CDC* dc, const CRect& cell, int stroke)
{
    const CBrush ink(dc->GetTextColor());
    // The ground has to go down before the bar, or it would cover it.
    if (dc->GetBkMode() == OPAQUE) {
        const CBrush ground(dc->GetBkColor());
        dc->FillRect(&cell, &ground);
    }
    const std::int64_t width = static_cast<std::int64_t>(cell.right) - cell.left;
    const std::int64_t middle = (static_cast<std::int64_t>(cell.top) + cell.bottom) / 2;
    // At least 1, so a thin stroke still leaves a bar; stroke 6 reaches 3 units to either side of
    // the middle.
    const std::int64_t half = stroke > 1 ? stroke / 2 : 1;
    const CRect bar(offsetLong(cell.left, width / 12), saturateToLong(middle + half),
                    offsetLong(cell.right, -width / 12), saturateToLong(middle - half));
    dc->FillRect(&bar, &ink);
}

int radicalDots(int radical)
{
    if (radical == 2) {
        return 1;
    }
    return radical == 1 || radical == 3 ? 2 : 0;
}

void drawRadicalDots(CDC* dc, CPoint centre, int dots, int radius, bool stacked)
{
    if (dots <= 0) {
        return;
    }
    const CPen pen(PS_SOLID, 0, dc->GetTextColor());
    const CBrush brush(dc->GetTextColor());
    const CPen previousPen = dc->SelectObject(pen);
    const CBrush previousBrush = dc->SelectObject(brush);
    const std::int64_t apart = dots == 2 ? 3 * static_cast<std::int64_t>(radius) : 0;
    for (int k = 0; k < dots; ++k) {
        // The second shift takes the remainder, so the centres stay exactly apart even when
        // halving truncates: radius 3 gives 9, split into -4 and 5. A single dot gets 0.
        const std::int64_t shift = k == 0 ? -apart / 2 : apart - apart / 2;
        const LONG x = stacked ? centre.x : offsetLong(centre.x, shift);
        const LONG y = stacked ? offsetLong(centre.y, -shift) : centre.y;
        dc->Ellipse(offsetLong(x, -static_cast<std::int64_t>(radius)), offsetLong(y, radius), offsetLong(x, radius),
                    offsetLong(y, -static_cast<std::int64_t>(radius)));
    }
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

}  // namespace kelvane
