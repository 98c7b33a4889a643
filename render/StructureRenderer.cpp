// SPDX-License-Identifier: BSD-3-Clause
#include "render/StructureRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "molecule/BondEnds.h"
#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "render/BondShapes.h"
#include "render/DrawingArithmetic.h"
#include "render/LabelGeometry.h"
#include "render/LabelMarks.h"
#include "render/ModernRenderer.h"

namespace kelvane {

namespace {

// The ratio of a label font's height to its width.
constexpr double kHeightPerWidth = 2.2;
// Stereo bonds, in molfile units: a wedge's half base, the distance of a
// hashed wedge's rungs, a wavy line's amplitude and wavelength.
constexpr double kWedgeHalfWidth = 0.15;
constexpr double kHashStep = 0.2;
constexpr double kWaveAmplitude = 0.1;
constexpr double kWaveLength = 0.3;
// A radical dot's radius and a minus sign's stroke, in label heights.
constexpr double kDotRadius = 0.07;
constexpr double kMinusStroke = 0.07;

using kelvane::kLabelHeight;
using kelvane::kSmallHeight;
using kelvane::offsetLong;

// floor(sqrt(n)) exactly for every 64-bit n.
std::uint64_t integerSqrt(std::uint64_t n)
{
    std::uint64_t root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (root > 0 && (root > 0xFFFFFFFFull || root * root > n)) {
        --root;
    }
    while (root + 1 <= 0xFFFFFFFFull && (root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

// The two fonts of a label pass and the metrics read back from them.
struct LabelFonts {
    CFont label;
    CFont small;
    LONG labelHeight = 0;
    LONG labelWidth = 0;
    LONG smallWidth = 0;
    LONG smallHeight = 0;
};

// Molfile radicals are 1 (singlet) to 3 (triplet); other values mark none.
bool hasRadicalMarks(int radical)
{
    return radical >= 1 && radical <= 3;
}

// Which atoms a bond joins to another atom. A bond naming no atom, or the
// same atom twice, joins nothing.
std::vector<bool> bondedAtoms(const List<Bond>& bonds, int atomCount)
{
    std::vector<bool> bonded(static_cast<size_t>(atomCount), false);
    for (int j = 0; j < bonds.GetCount(); ++j) {
        const Bond& bond = bonds.GetAt(j);
        const int index1 = kelvane::bondEndIndex(bond.m_atom1, atomCount);
        const int index2 = kelvane::bondEndIndex(bond.m_atom2, atomCount);
        if (index1 >= 0 && index2 >= 0 && !kelvane::bondsAtomToItself(index1, index2)) {
            bonded[static_cast<size_t>(index1)] = true;
            bonded[static_cast<size_t>(index2)] = true;
        }
    }
    return bonded;
}

// Strokes the segment with the selected pen made dashed or dotted (same
// colour and width; a null pen stays null) and selects that pen back.
void drawBrokenSegment(CDC* dc, const Segment& segment, int style)
{
    LOGPEN pen;
    dc->GetCurrentPen().GetLogPen(&pen);
    const CPen broken(pen.lopnStyle == PS_NULL ? PS_NULL : style, pen.lopnWidth.x, pen.lopnColor);
    const CPen previous = dc->SelectObject(broken);
    const CPoint points[2] = {segment.from, segment.to};
    dc->Polyline(points, 2);
    dc->SelectObject(previous);
}

void drawSegment(CDC* dc, const Segment& segment)
{
    const CPoint points[2] = {segment.from, segment.to};
    dc->Polyline(points, 2);
}

// A wedge filled in the colour of the selected pen; nothing with a null pen.
void drawWedge(CDC* dc, CPoint from, CPoint to, double halfWidth)
{
    LOGPEN pen;
    dc->GetCurrentPen().GetLogPen(&pen);
    if (pen.lopnStyle == PS_NULL) {
        return;
    }
    CPoint triangle[3];
    wedgeTriangle(from, to, halfWidth, triangle);
    const CBrush brush(pen.lopnColor);
    const CBrush previous = dc->SelectObject(brush);
    dc->Polygon(triangle, 3);
    dc->SelectObject(previous);
}

// Symbol, with radical marks a colon per radical unit (molfile radicals are
// 1 to 3; larger values add none), then the implicit hydrogens with their
// count.
CString labelText(const Atom& atom, bool withRadicalMarks)
{
    CString label = atom.m_id;
    if (withRadicalMarks && hasRadicalMarks(atom.m_radical)) {
        label += CString(':', atom.m_radical);
    }
    const int hydrogens = atom.m_numHydrogens;
    if (hydrogens > 0) {
        label += 'H';
    }
    if (hydrogens > 1) {
        CString count;
        count.Format("%d", hydrogens);
        label += count;
    }
    return label;
}

bool isDigitCharacter(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Draws text at box's left and moves the left edge past it; right and
// bottom go back to the drawing rectangle's.
void drawAndAdvance(CDC* dc, const CString& text, CRect& box, const CRect& drawRect)
{
    dc->DrawText(text, &box, DT_VCENTER);
    dc->DrawText(text, &box, DT_CALCRECT);
    box.left = box.right;
    box.right = drawRect.right;
    box.bottom = drawRect.bottom;
}

// The charge after a label: the magnitude unless it is 1, then a plus
// sign, or a minus of the font's stroke in the cell a plus sign takes.
void drawCharge(CDC* dc, int charge, CRect& box, const CRect& drawRect, LONG fontHeight)
{
    const CString magnitude = chargeMagnitude(charge);
    if (charge > 0) {
        drawAndAdvance(dc, magnitude + CString('+'), box, drawRect);
        return;
    }
    if (!magnitude.IsEmpty()) {
        drawAndAdvance(dc, magnitude, box, drawRect);
    }
    CRect cell = box;
    dc->DrawText(CString('+'), &cell, DT_CALCRECT);
    drawMinus(dc, cell, truncToInt(std::labs(fontHeight) * kMinusStroke));
    box.left = cell.right;
}

// One atom's label: a mass number raised before it, each character drawn
// alone, the first centred on the atom, digits lowered in the small font,
// radical dots after it and the charge raised after them.
void drawAtomLabel(CDC* dc, const Atom& atom, const CString& label, CPoint p, const CRect& drawRect,
                   const LabelFonts& fonts)
{
    CRect box(p.x, offsetLong(p.y, -(fonts.labelHeight / 2)), drawRect.right, drawRect.bottom);
    dc->DrawText(label.Left(1), &box, DT_CALCRECT);
    const std::int64_t middle = (static_cast<std::int64_t>(box.top) + box.bottom) / 2;
    box.left = offsetLong(box.left, -((static_cast<std::int64_t>(box.right) - box.left) / 2));
    box.right = drawRect.right;
    box.bottom = drawRect.bottom;

    if (shownMassNumber(atom) > 0) {
        CString massNumber;
        massNumber.Format("%d", shownMassNumber(atom));
        dc->SelectObject(fonts.small);
        CRect raised(box.left, offsetLong(box.top, fonts.smallWidth), drawRect.right, drawRect.bottom);
        dc->DrawText(massNumber, &raised, DT_CALCRECT);
        raised.left = offsetLong(box.left, -(static_cast<std::int64_t>(raised.right) - raised.left));
        raised.right = drawRect.right;
        raised.bottom = drawRect.bottom;
        dc->DrawText(massNumber, &raised, DT_VCENTER);
        dc->SelectObject(fonts.label);
    }

    const std::int64_t digitDrop = 2 * static_cast<std::int64_t>(fonts.labelWidth) - fonts.smallWidth;
    for (int i = 0; i < label.GetLength(); ++i) {
        const CString character(label[i]);
        if (!isDigitCharacter(label[i])) {
            drawAndAdvance(dc, character, box, drawRect);
            continue;
        }
        dc->SelectObject(fonts.small);
        box.top = offsetLong(box.top, -digitDrop);
        drawAndAdvance(dc, character, box, drawRect);
        box.top = offsetLong(box.top, digitDrop);
        dc->SelectObject(fonts.label);
    }

    const int dots = radicalDots(atom.m_radical);
    if (dots > 0) {
        const int radius = truncToInt(std::labs(fonts.labelHeight) * kDotRadius);
        drawRadicalDots(dc, CPoint(offsetLong(box.left, 2 * static_cast<std::int64_t>(radius)), saturateToLong(middle)),
                        dots, radius, true);
        box.left = offsetLong(box.left, 4 * static_cast<std::int64_t>(radius));
    }

    if (atom.m_charge != 0) {
        dc->SelectObject(fonts.small);
        box.top = offsetLong(box.top, fonts.smallWidth);
        drawCharge(dc, atom.m_charge, box, drawRect, fonts.smallHeight);
        box.top = offsetLong(box.top, -static_cast<std::int64_t>(fonts.smallWidth));
        dc->SelectObject(fonts.label);
    }
}

// The box of half side half around p.
CRect boxAround(CPoint p, int half)
{
    using kelvane::offsetLong;
    return CRect(offsetLong(p.x, -static_cast<std::int64_t>(half)), offsetLong(p.y, -static_cast<std::int64_t>(half)),
                 offsetLong(p.x, half), offsetLong(p.y, half));
}

}  // namespace

void StructureRenderer::init()
{
    m_mapping.init();
    m_bondSpacing = 0;
    InitFont(m_logFont);
}

// The label font at the current scale, face "Arial".
void StructureRenderer::InitFont(LOGFONTA& lf) const
{
    const double scale = m_mapping.Scale();
    lf.lfHeight = kelvane::truncToInt(scale * -kLabelHeight);
    lf.lfWidth = kelvane::truncToInt(scale * kLabelHeight);
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = 0;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = 0;
    lf.lfOutPrecision = 0;
    lf.lfClipPrecision = 0;
    lf.lfQuality = 0;
    lf.lfPitchAndFamily = 0;
    std::memcpy(lf.lfFaceName, "Arial", sizeof "Arial");
}

void StructureRenderer::Draw(CDC* pDC, MoleculeView molecule, const CRect& rect, unsigned long color,
                             const KekuleForm* kekule)
{
    draw(pDC, molecule, nullptr, rect, color, false, false, false, kekule);
}

void StructureRenderer::DrawWithNumbers(CDC* pDC, MoleculeView molecule, const CRect& rect, unsigned long color,
                                        const KekuleForm* kekule)
{
    draw(pDC, molecule, nullptr, rect, color, true, false, false, kekule);
}

void StructureRenderer::DrawSelectionsAndGroups(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>& groups,
                                                const CRect& rect, unsigned long color, const KekuleForm* kekule)
{
    draw(pDC, molecule, &groups, rect, color, false, true, true, kekule);
}

// A y-down or inverted rectangle, and a molecule without atoms (whose box
// is empty, so no scale fits it), draw nothing and keep the last mapping.
void StructureRenderer::draw(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>* groups, const CRect& rect,
                             unsigned long color, bool withNumbers, bool withSelection, bool withGroups,
                             const KekuleForm* kekule)
{
    if (pDC == nullptr || molecule.atoms.GetCount() == 0) {
        return;
    }
    if (rect.bottom > rect.top || rect.left > rect.right) {
        reportInvertedRect(rect);
        return;
    }
    // A metafile records logical units as given; its player chooses the mapping.
    const bool metafile = pDC->IsMetaFile();
    int previousMode = 0;
    if (!metafile) {
        previousMode = pDC->GetMapMode();
        pDC->SetMapMode(MM_HIMETRIC);
    }
    pDC->SetBkColor(static_cast<COLORREF>(color));
    m_mapping.setBoundingRatio(rect);
    if (m_style.IsModern()) {
        drawModern(pDC, molecule, withGroups ? groups : nullptr, static_cast<COLORREF>(color), withNumbers,
                   withSelection, kekule);
    } else {
        drawBonds(pDC, molecule, withNumbers);
        if (withSelection) {
            drawSelectedAtoms(pDC, molecule.atoms);
        }
        if (withGroups && groups != nullptr) {
            drawCurrentGroups(pDC, molecule, *groups);
        }
    }
    if (!metafile) {
        pDC->SetMapMode(previousMode);
    }
}

// A host's rectangle in device or MM_TEXT units (top above bottom in
// numbers) gives a blank picture; saying why once spares a silent puzzle
// without flooding a host that repaints.
void StructureRenderer::reportInvertedRect(const CRect& rect)
{
    if (m_reportedInvertedRect) {
        return;
    }
    m_reportedInvertedRect = true;
    AfxMessageBox(rect.bottom > rect.top
                      ? "Nothing drawn: the drawing rectangle is empty in the MM_HIMETRIC mapping, its top must be "
                        "at or above its bottom (y grows upward; QtDC::SurfaceRect gives such a rectangle)"
                      : "Nothing drawn: the drawing rectangle is empty in the MM_HIMETRIC mapping, its left must be "
                        "at or left of its right",
                  MB_OK);
}

// Group halos behind everything, then the structure, the selection and the
// group names on top. The font state is left as a classic pass leaves it.
void StructureRenderer::drawModern(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>* groups, COLORREF background,
                                   bool withNumbers, bool withSelection, const KekuleForm* kekule)
{
    ModernRenderer modern(pDC, m_mapping, molecule, m_style.color, background, kekule);
    if (groups != nullptr) {
        modern.DrawGroupHalos(*groups);
    }
    modern.DrawStructure(withNumbers);
    if (withSelection) {
        drawSelectedAtoms(pDC, molecule.atoms);
    }
    if (groups != nullptr) {
        modern.DrawGroupNames(*groups);
    }
    m_bondSpacing = modern.BondSpacing();
    pDC->SetBkMode(OPAQUE);
    m_logFont.lfHeight = kelvane::truncToInt(m_mapping.Scale() * -kLabelHeight);
    m_logFont.lfWidth = kelvane::truncToInt(m_mapping.Scale() * kLabelHeight);
}

// Bonds first, then the labels (or numbers) over them in opaque cells, so
// each label hides the bond ends beneath it.
void StructureRenderer::drawBonds(CDC* pDC, MoleculeView molecule, bool withNumbers)
{
    const List<Atom>& atoms = molecule.atoms;
    const double scale = m_mapping.Scale();
    const CRect& drawRect = m_mapping.DrawRect();
    m_bondSpacing = 0;
    for (int i = 0; i < molecule.bonds.GetCount(); ++i) {
        drawBond(pDC, molecule, i);
    }

    LabelFonts fonts;
    m_logFont.lfHeight = kelvane::truncToInt(scale * -kLabelHeight);
    m_logFont.lfWidth = kelvane::truncToInt(scale * kLabelHeight / kHeightPerWidth);
    fonts.label.CreateFontIndirect(&m_logFont);
    m_logFont.lfHeight = kelvane::truncToInt(scale * -kSmallHeight);
    m_logFont.lfWidth = kelvane::truncToInt(scale * kSmallHeight / kHeightPerWidth);
    fonts.small.CreateFontIndirect(&m_logFont);
    LOGFONTA readBack;
    if (fonts.label.GetObject(sizeof readBack, &readBack) != 0) {
        fonts.labelHeight = readBack.lfHeight;
        fonts.labelWidth = readBack.lfWidth;
    }
    if (fonts.small.GetObject(sizeof readBack, &readBack) != 0) {
        fonts.smallWidth = readBack.lfWidth;
        fonts.smallHeight = readBack.lfHeight;
    }

    const CFont previousFont = pDC->SelectObject(fonts.label);
    pDC->SetBkMode(OPAQUE);
    const std::vector<bool> bonded = withNumbers ? std::vector<bool>() : bondedAtoms(molecule.bonds, atoms.GetCount());
    for (int i = 0; i < atoms.GetCount(); ++i) {
        const CPoint p = m_mapping.getAtomCoords(atoms, i);
        const Atom& atom = atoms.GetAt(i);
        if (withNumbers) {
            CString number;
            number.Format("%d", atom.m_userNumber);
            CRect box(offsetLong(p.x, -static_cast<std::int64_t>(fonts.labelWidth)), offsetLong(p.y, -(fonts.labelHeight / 2)),
                      drawRect.right, drawRect.bottom);
            pDC->DrawText(number, &box, DT_VCENTER);
        } else if (showsLabel(atom, bonded[static_cast<size_t>(i)])) {
            drawAtomLabel(pDC, atom, labelText(atom, false), p, drawRect, fonts);
        }
    }

    m_logFont.lfHeight = kelvane::truncToInt(scale * -kLabelHeight);
    m_logFont.lfWidth = kelvane::truncToInt(scale * kLabelHeight);
    pDC->SelectObject(previousFont);
}

// A bond with an end outside 1 .. atom count names no atom and is not drawn.
void StructureRenderer::drawBond(CDC* pDC, MoleculeView molecule, int bondIndex)
{
    const Bond& bond = molecule.bonds.GetAt(bondIndex);
    const int index1 = kelvane::bondEndIndex(bond.m_atom1, molecule.atoms.GetCount());
    const int index2 = kelvane::bondEndIndex(bond.m_atom2, molecule.atoms.GetCount());
    if (index1 < 0 || index2 < 0) {
        return;
    }
    const CPoint p1 = m_mapping.getAtomCoords(molecule.atoms, index1);
    const CPoint p2 = m_mapping.getAtomCoords(molecule.atoms, index2);
    drawBond(pDC, p1, p2, bond.m_order, bond.m_stereo);
}

void StructureRenderer::drawBond(CDC* pDC, int x1, int y1, int x2, int y2, int order)
{
    drawBond(pDC, CPoint(x1, y1), CPoint(x2, y2), order, 0);
}

// Single bonds with a stereo mark as seen from the first atom: a filled
// wedge, a hashed wedge or a wavy line. Other bonds as parallel lines at odd
// multiples of the spacing around the axis for an even count, even
// multiples for an odd one: an aromatic bond is a double bond whose second
// line is dashed, a double bond of either geometry two crossed lines, and a
// query type shows its alternatives with dotted lines (any type, and
// types beyond the molfile's, one dotted line). The first bond of a pass
// with parallel lines sets the spacing, a twentieth of its length.
void StructureRenderer::drawBond(CDC* pDC, CPoint p1, CPoint p2, int order, int stereo)
{
    const double scale = m_mapping.Scale();
    if (order <= 1) {
        if (order == 1 && stereo == kStereoWedge) {
            drawWedge(pDC, p1, p2, scale * kWedgeHalfWidth);
        } else if (order == 1 && stereo == kStereoHash) {
            for (const Segment& rung : hashRungs(p1, p2, scale * kWedgeHalfWidth, scale * kHashStep)) {
                drawSegment(pDC, rung);
            }
        } else if (order == 1 && stereo == kStereoEither) {
            const std::vector<CPoint> wave = wavyLine(p1, p2, scale * kWaveAmplitude, scale * kWaveLength);
            pDC->Polyline(wave.data(), static_cast<int>(wave.size()));
        } else {
            drawSegment(pDC, {p1, p2});
        }
        return;
    }
    if (order >= kAnyBond) {
        drawBrokenSegment(pDC, {p1, p2}, PS_DOT);
        return;
    }
    const std::int64_t dx = static_cast<std::int64_t>(p2.x) - p1.x;
    const std::int64_t dy = static_cast<std::int64_t>(p2.y) - p1.y;
    if (m_bondSpacing == 0) {
        // Squares of 64-bit differences fit unsigned 64 bits; only their sum
        // can exceed it, and then it saturates.
        const std::uint64_t xx = static_cast<std::uint64_t>(dx) * static_cast<std::uint64_t>(dx);
        const std::uint64_t yy = static_cast<std::uint64_t>(dy) * static_cast<std::uint64_t>(dy);
        const std::uint64_t squared = xx > UINT64_MAX - yy ? UINT64_MAX : xx + yy;
        m_bondSpacing = static_cast<int>(integerSqrt(squared) / 20);
    }
    const double theta = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    const std::int64_t s = kelvane::truncToInt(std::sin(theta) * m_bondSpacing);
    const std::int64_t c = kelvane::truncToInt(std::cos(theta) * m_bondSpacing);
    // The ends of line m, m spacings to the right of the axis.
    const auto shifted = [&](CPoint p, std::int64_t m) {
        return CPoint(offsetLong(p.x, m * s), offsetLong(p.y, -m * c));
    };
    const CPoint middle = pointBetween(p1, p2, 0.5);
    switch (order) {
    case 2:
        if (stereo == kStereoCisTransEither) {
            drawSegment(pDC, {shifted(p1, 1), shifted(p2, -1)});
            drawSegment(pDC, {shifted(p1, -1), shifted(p2, 1)});
            return;
        }
        break;
    case Bond::kAromatic:
        drawSegment(pDC, {shifted(p1, 1), shifted(p2, 1)});
        drawBrokenSegment(pDC, {shifted(p1, -1), shifted(p2, -1)}, PS_DASH);
        return;
    case kSingleOrDouble:
        drawSegment(pDC, {shifted(p1, 1), shifted(p2, 1)});
        drawBrokenSegment(pDC, {shifted(p1, -1), shifted(p2, -1)}, PS_DOT);
        return;
    case kSingleOrAromatic:
        drawSegment(pDC, {p1, middle});
        drawSegment(pDC, {shifted(middle, 1), shifted(p2, 1)});
        drawBrokenSegment(pDC, {shifted(middle, -1), shifted(p2, -1)}, PS_DOT);
        return;
    case kDoubleOrAromatic:
        drawSegment(pDC, {shifted(p1, 1), shifted(p2, 1)});
        drawSegment(pDC, {shifted(p1, -1), shifted(middle, -1)});
        drawBrokenSegment(pDC, {shifted(middle, -1), shifted(p2, -1)}, PS_DOT);
        return;
    default:
        break;
    }
    for (int k = 0; k < order; ++k) {
        const std::int64_t m = order - 1 - 2 * k;
        drawSegment(pDC, {shifted(p1, m), shifted(p2, m)});
    }
}

CString StructureRenderer::getAtomLabelAt(const List<Atom>& atoms, int atomIndex)
{
    if (atomIndex < 0 || atomIndex >= atoms.GetCount()) {
        return CString();
    }
    return labelText(atoms.GetAt(atomIndex), true);
}

// A red square on every selected atom.
void StructureRenderer::drawSelectedAtoms(CDC* pDC, const List<Atom>& atoms)
{
    const CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    const CBrush brush(RGB(255, 0, 0));
    const CPen previousPen = pDC->SelectObject(pen);
    const CBrush previousBrush = pDC->SelectObject(brush);
    const int half = kelvane::truncToInt(m_mapping.Scale() / 10);
    for (int i = 0; i < atoms.GetCount(); ++i) {
        if (atoms.GetAt(i).m_selected) {
            const CRect box = boxAround(m_mapping.getAtomCoords(atoms, i), half);
            pDC->Rectangle(box.left, box.top, box.right, box.bottom);
        }
    }
    pDC->SelectObject(previousPen);
    pDC->SelectObject(previousBrush);
}

// Each group of the current method in turn: discs on its atoms (outlined
// with the caller's pen), its inner bonds in a thick pen of its colour, its
// name at the mean of its atoms. Group indices outside the atom list (a
// group may hold them) get no disc and no share in the mean, and a bond
// with an end outside the list is never a group bond.
void StructureRenderer::drawCurrentGroups(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>& groups)
{
    const int atomCount = molecule.atoms.GetCount();
    std::vector<char> inGroup(static_cast<std::size_t>(atomCount));
    const int radius = kelvane::truncToInt(m_mapping.Scale() / 5);
    const int penWidth = kelvane::truncToInt(m_mapping.Scale() / 15);

    for (int g = 0; g < groups.GetCount(); ++g) {
        const CAtomGroup& group = groups.GetValueAt(g);
        const COLORREF color = group.m_color;
        const CBrush brush(color);
        const CPen pen(PS_SOLID, penWidth, color);
        const CBrush previousBrush = pDC->SelectObject(brush);
        const COLORREF previousTextColor = pDC->SetTextColor(color);
        const int previousBkMode = pDC->SetBkMode(OPAQUE);

        std::fill(inGroup.begin(), inGroup.end(), 0);
        std::int64_t sumX = 0;
        std::int64_t sumY = 0;
        std::int64_t inside = 0;
        for (int k = 0; k < group.m_atomIndices.GetSize(); ++k) {
            const int index = group.m_atomIndices[k];
            if (index < 0 || index >= atomCount) {
                continue;
            }
            const CPoint p = m_mapping.getAtomCoords(molecule.atoms, index);
            sumX += p.x;
            sumY += p.y;
            ++inside;
            inGroup[static_cast<std::size_t>(index)] = 1;
            const CRect disc = boxAround(p, radius);
            pDC->Ellipse(disc.left, disc.top, disc.right, disc.bottom);
        }

        const CPen previousPen = pDC->SelectObject(pen);
        for (int b = 0; b < molecule.bonds.GetCount(); ++b) {
            const Bond& bond = molecule.bonds.GetAt(b);
            const int index1 = kelvane::bondEndIndex(bond.m_atom1, atomCount);
            const int index2 = kelvane::bondEndIndex(bond.m_atom2, atomCount);
            if (index1 >= 0 && index2 >= 0 && inGroup[index1] && inGroup[index2]) {
                drawBond(pDC, molecule, b);
            }
        }

        // The mean of LONG values lies in the LONG range.
        const LONG cx = inside > 0 ? static_cast<LONG>(sumX / inside) : 0;
        const LONG cy = inside > 0 ? static_cast<LONG>(sumY / inside) : 0;
        CRect box(cx, cy, m_mapping.DrawRect().right, m_mapping.DrawRect().bottom);
        pDC->DrawText(group.m_name, &box, DT_VCENTER);

        pDC->SelectObject(previousBrush);
        pDC->SelectObject(previousPen);
        pDC->SetTextColor(previousTextColor);
        pDC->SetBkMode(previousBkMode);
    }
}

}  // namespace kelvane
