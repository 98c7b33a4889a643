// SPDX-License-Identifier: BSD-3-Clause
#include "render/ModernLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/CDC.h"
#include "render/DrawingArithmetic.h"
#include "render/LabelMarks.h"

namespace kelvane {

namespace {

// Label metrics in ems, for a face like Arial: the depth below the cell's
// top of the middle of capitals, where the atom stands, and of the
// baseline; the small font; a subscript's drop and a superscript's rise of
// the baseline; the half height of capitals; the room kept round the
// symbol; the step to a line of hydrogens above or below; radical dots.
constexpr double kCapMiddle = 0.56;
constexpr double kAscent = 0.905;
constexpr double kSmall = 0.7;
constexpr double kSubscriptDrop = 0.22;
constexpr double kSuperscriptRise = 0.42;
constexpr double kHalfCapHeight = 0.36;
constexpr double kPad = 0.12;
constexpr double kLineStep = 0.95;
constexpr double kDotRadius = 0.08;
constexpr double kDotReach = 0.72;
constexpr double kMinusStroke = 0.08;

LONG widthOf(CDC* dc, const CString& text)
{
    return dc->GetTextExtent(text).cx;
}

// How free the direction (x, y) is of the bonds: 2 with none, else the
// least of 1 - cos over the bonds (0 along one, 2 opposite every one).
double freedom(double x, double y, const std::vector<Direction>& towards)
{
    const double length = std::hypot(x, y);
    double least = 2.0;
    for (const Direction& d : towards) {
        least = std::min(least, 1.0 - (x * d.x + y * d.y) / length);
    }
    return least;
}

LOGFONTA face(double em)
{
    LOGFONTA font;
    font.lfHeight = -std::max(1, truncToInt(em));
    // The face's own proportions: an average character of em / 2.2.
    font.lfWidth = std::max(1, truncToInt(em / 2.2));
    std::memcpy(font.lfFaceName, "Arial", sizeof "Arial");
    return font;
}

}  // namespace

ModernLabel::Fonts ModernLabel::FontsFor(double em)
{
    Fonts fonts;
    const LOGFONTA label = face(em);
    const LOGFONTA small = face(em * kSmall);
    fonts.label.CreateFontIndirect(&label);
    fonts.small.CreateFontIndirect(&small);
    fonts.em = em;
    fonts.smallEm = em * kSmall;
    return fonts;
}

void ModernLabel::add(const CString& text, double left, double top, bool small, LONG width, double size)
{
    Piece& piece = m_pieces[m_count++];
    piece.text = text;
    piece.left = roundToLong(left);
    piece.top = roundToLong(top);
    piece.small = small;
    // The ink of the text: from the cap line to the baseline's descent.
    const CRect ink(piece.left, roundToLong(top - 0.15 * size), offsetLong(piece.left, width),
                    roundToLong(top - 1.1 * size));
    if (m_count == 1) {
        m_box = ink;
        return;
    }
    m_box.left = std::min(m_box.left, ink.left);
    m_box.right = std::max(m_box.right, ink.right);
    m_box.top = std::max(m_box.top, ink.top);
    m_box.bottom = std::min(m_box.bottom, ink.bottom);
}

// Hydrogens go to the right unless a bond comes from there, then to the
// left, and above or below where bonds come from both sides.
ModernLabel::Side ModernLabel::hydrogenSide(const std::vector<Direction>& towards)
{
    bool fromRight = false;
    bool fromLeft = false;
    for (const Direction& d : towards) {
        // Any bond but a near-vertical one (within 15 degrees) takes a side.
        const bool level = std::fabs(d.x) > 0.26;
        fromRight = fromRight || (level && d.x > 0.0);
        fromLeft = fromLeft || (level && d.x < 0.0);
    }
    if (!fromRight) {
        return Side::Right;
    }
    if (!fromLeft) {
        return Side::Left;
    }
    return freedom(0.0, 1.0, towards) >= freedom(0.0, -1.0, towards) ? Side::Up : Side::Down;
}

void ModernLabel::LayoutText(CDC* dc, const CString& text, CPoint p, const Fonts& fonts)
{
    m_count = 0;
    m_minus = false;
    m_dots = 0;
    dc->SelectObject(fonts.label);
    const LONG width = widthOf(dc, text);
    add(text, p.x - width / 2.0, p.y + kCapMiddle * fonts.em, false, width, fonts.em);
    m_left = m_right = width / 2.0 + kPad * fonts.em;
    m_up = m_down = (kHalfCapHeight + kPad) * fonts.em;
}

void ModernLabel::Layout(CDC* dc, const Atom& atom, CPoint p, const std::vector<Direction>& towards, const Fonts& fonts)
{
    LayoutText(dc, atom.m_id, p, fonts);
    const double em = fonts.em;
    const double small = em * kSmall;
    const double top = p.y + kCapMiddle * em;
    const double baseline = top - kAscent * em;
    const double subscriptTop = baseline - kSubscriptDrop * em + kAscent * small;
    const double superscriptTop = baseline + kSuperscriptRise * em + kAscent * small;
    const double symbolLeft = m_pieces[0].left;
    const double symbolRight = symbolLeft + 2 * (p.x - symbolLeft);
    // The extent of symbol and hydrogens along the line, for what follows.
    double lineLeft = symbolLeft;
    double lineRight = symbolRight;

    const int hydrogens = atom.m_numHydrogens;
    const Side side = hydrogens > 0 ? hydrogenSide(towards) : Side::Right;
    if (hydrogens > 0) {
        const LONG hWidth = widthOf(dc, CString('H'));
        CString count;
        LONG countWidth = 0;
        if (hydrogens > 1) {
            count.Format("%d", hydrogens);
            dc->SelectObject(fonts.small);
            countWidth = widthOf(dc, count);
            dc->SelectObject(fonts.label);
        }
        double hLeft = symbolRight;
        double hTop = top;
        if (side == Side::Left) {
            hLeft = symbolLeft - hWidth - countWidth;
        } else if (side != Side::Right) {
            hLeft = p.x - hWidth / 2.0;
            hTop = top + (side == Side::Up ? kLineStep : -kLineStep) * em;
        }
        add(CString('H'), hLeft, hTop, false, hWidth, em);
        if (hydrogens > 1) {
            add(count, hLeft + hWidth, subscriptTop + (hTop - top), true, countWidth, small);
        }
        if (side == Side::Left) {
            lineLeft = hLeft;
        } else if (side == Side::Right) {
            lineRight = hLeft + hWidth + countWidth;
        }
    }

    dc->SelectObject(fonts.small);
    const int massNumberShown = shownMassNumber(atom);
    if (massNumberShown > 0) {
        CString massNumber;
        massNumber.Format("%d", massNumberShown);
        const LONG width = widthOf(dc, massNumber);
        add(massNumber, lineLeft - width, superscriptTop, true, width, small);
        if (side != Side::Left || hydrogens == 0) {
            m_left += width;
        }
        lineLeft -= width;
    }

    Side corner = Side::Right;
    if (atom.m_charge != 0) {
        const CString magnitude = chargeMagnitude(atom.m_charge);
        const LONG magnitudeWidth = magnitude.IsEmpty() ? 0 : widthOf(dc, magnitude);
        const LONG signWidth = widthOf(dc, CString('+'));
        const LONG width = magnitudeWidth + signWidth;
        // Raised after the label, or raised before it where a bond comes
        // near the upper right; never before the hydrogens that follow the
        // symbol, nor before a mass number. (A lowered charge reads as a
        // stray line.)
        const double corners[2][2] = {{1, 1}, {-1, 1}};
        constexpr double kClear = 0.7;
        int best = 0;
        double bestFreedom = -1.0;
        for (int k = 0; k < 2; ++k) {
            const bool right = corners[k][0] > 0;
            if (!right && ((hydrogens > 0 && side == Side::Right) || massNumberShown > 0)) {
                continue;
            }
            const double f = freedom(corners[k][0], corners[k][1], towards);
            if (f > bestFreedom + 1e-9) {
                best = k;
                bestFreedom = f;
            }
            if (f >= kClear) {
                best = k;
                break;
            }
        }
        const bool right = corners[best][0] > 0;
        // After the hydrogens only where they follow the symbol.
        const double after = hydrogens > 0 && side == Side::Right ? lineRight : symbolRight;
        const double left = right ? after : lineLeft - width;
        const double chargeTop = superscriptTop;
        if (!magnitude.IsEmpty()) {
            add(magnitude, left, chargeTop, true, magnitudeWidth, small);
        }
        const double signLeft = left + magnitudeWidth;
        if (atom.m_charge > 0) {
            add(CString('+'), signLeft, chargeTop, true, signWidth, small);
        } else {
            m_minus = true;
            m_minusCell = CRect(roundToLong(signLeft), roundToLong(chargeTop), roundToLong(signLeft + signWidth),
                                roundToLong(chargeTop - 1.15 * small));
            m_minusStroke = std::max(1, truncToInt(em * kMinusStroke));
            const CRect ink(m_minusCell.left, m_minusCell.top, m_minusCell.right, roundToLong(chargeTop - small));
            m_box.left = std::min(m_box.left, ink.left);
            m_box.right = std::max(m_box.right, ink.right);
            m_box.top = std::max(m_box.top, ink.top);
        }
        if (hydrogens == 0) {
            (right ? m_right : m_left) += width;
        }
        corner = right ? Side::Right : Side::Left;
    }

    m_dots = radicalDots(atom.m_radical);
    if (m_dots > 0) {
        // The freest of the four sides that neither hydrogens nor the charge take.
        const double sides[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        int best = 1;
        double bestFreedom = -1.0;
        for (int k = 0; k < 4; ++k) {
            const Side here = static_cast<Side>(k);
            if ((hydrogens > 0 && here == side) || (atom.m_charge != 0 && here == corner)) {
                continue;
            }
            const double f = freedom(sides[k][0], sides[k][1], towards);
            if (f > bestFreedom + 1e-9) {
                best = k;
                bestFreedom = f;
            }
        }
        const bool across = sides[best][0] != 0;
        const double reach = across ? (symbolRight - symbolLeft) / 2 + 0.3 * em : kDotReach * em;
        m_dotCentre = CPoint(roundToLong(p.x + sides[best][0] * reach), roundToLong(p.y + sides[best][1] * reach));
        m_dotRadius = std::max(1, truncToInt(em * kDotRadius));
        m_dotsStacked = across;
        const std::int64_t r = 3 * static_cast<std::int64_t>(m_dotRadius);
        m_box.left = std::min(m_box.left, offsetLong(m_dotCentre.x, -r));
        m_box.right = std::max(m_box.right, offsetLong(m_dotCentre.x, r));
        m_box.top = std::max(m_box.top, offsetLong(m_dotCentre.y, r));
        m_box.bottom = std::min(m_box.bottom, offsetLong(m_dotCentre.y, -r));
    }
}

void ModernLabel::Draw(CDC* dc, const Fonts& fonts) const
{
    bool small = false;
    dc->SelectObject(fonts.label);
    for (int k = 0; k < m_count; ++k) {
        const Piece& piece = m_pieces[k];
        if (piece.small != small) {
            dc->SelectObject(piece.small ? fonts.small : fonts.label);
            small = piece.small;
        }
        CRect box(piece.left, piece.top, piece.left, piece.top);
        dc->DrawText(piece.text, &box, DT_NOCLIP);
    }
    if (m_minus) {
        drawMinus(dc, m_minusCell, m_minusStroke);
    }
    drawRadicalDots(dc, m_dotCentre, m_dots, m_dotRadius, m_dotsStacked);
    dc->SelectObject(fonts.small);
}

}  // namespace kelvane
