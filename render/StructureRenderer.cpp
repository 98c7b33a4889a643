#include "render/StructureRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "molecule/BondEnds.h"
#include "platform/CDC.h"
#include "render/DrawingArithmetic.h"
#include "render/LabelGeometry.h"

namespace kelvane {

namespace {

// The ratio of a label font's height to its width.
constexpr double kHeightPerWidth = 2.2;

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

// Plain carbon, the skeleton's corners and ends, goes unlabelled; a carbon
// alone, charged or radical would vanish from the picture without its label.
bool needsLabel(const Atom& atom, bool bonded)
{
    return atom.m_id != "C" || !bonded || atom.m_charge != 0 || hasRadicalMarks(atom.m_radical);
}

// Strokes the segment with the selected pen made dashed (same colour and
// width; a null pen stays null) and selects that pen back.
void drawDashedSegment(CDC* dc, const CPoint (&segment)[2])
{
    LOGPEN pen;
    dc->GetCurrentPen().GetLogPen(&pen);
    const CPen dashed(pen.lopnStyle == PS_NULL ? PS_NULL : PS_DASH, pen.lopnWidth.x, pen.lopnColor);
    const CPen previous = dc->SelectObject(dashed);
    dc->Polyline(segment, 2);
    dc->SelectObject(previous);
}

bool isDigitCharacter(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The charge as written after a label: the magnitude unless it is 1, then
// the sign.
CString chargeText(int charge)
{
    CString text;
    const long long magnitude = std::llabs(static_cast<long long>(charge));
    if (magnitude != 1) {
        text.Format("%lld", magnitude);
    }
    text += charge > 0 ? '+' : '-';
    return text;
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

// One atom's label: each character drawn alone, the first centred on the
// atom, digits lowered in the small font, the charge raised after it.
void drawAtomLabel(CDC* dc, const CString& label, int charge, CPoint p, const CRect& drawRect,
                   const LabelFonts& fonts)
{
    CRect box(p.x, offsetLong(p.y, -(fonts.labelHeight / 2)), drawRect.right, drawRect.bottom);
    dc->DrawText(label.Left(1), &box, DT_CALCRECT);
    box.left = offsetLong(box.left, -((static_cast<std::int64_t>(box.right) - box.left) / 2));
    box.right = drawRect.right;
    box.bottom = drawRect.bottom;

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

    if (charge != 0) {
        dc->SelectObject(fonts.small);
        box.top = offsetLong(box.top, fonts.smallWidth);
        drawAndAdvance(dc, chargeText(charge), box, drawRect);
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

void StructureRenderer::Draw(CDC* pDC, MoleculeView molecule, const CRect& rect, unsigned long color)
{
    draw(pDC, molecule, nullptr, rect, color, false, false, false);
}

void StructureRenderer::DrawWithNumbers(CDC* pDC, MoleculeView molecule, const CRect& rect, unsigned long color)
{
    draw(pDC, molecule, nullptr, rect, color, true, false, false);
}

void StructureRenderer::DrawSelectionsAndGroups(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>& groups,
                                                const CRect& rect, unsigned long color)
{
    draw(pDC, molecule, &groups, rect, color, false, true, true);
}

// A y-down or inverted rectangle, and a molecule without atoms (whose box
// is empty, so no scale fits it), draw nothing and keep the last mapping.
void StructureRenderer::draw(CDC* pDC, MoleculeView molecule, Hash<int, CAtomGroup>* groups, const CRect& rect,
                             unsigned long color, bool withNumbers, bool withSelection, bool withGroups)
{
    if (pDC == nullptr || rect.bottom > rect.top || rect.left > rect.right || molecule.atoms.GetCount() == 0) {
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
    drawBonds(pDC, molecule, withNumbers);
    if (withSelection) {
        drawSelectedAtoms(pDC, molecule.atoms);
    }
    if (withGroups && groups != nullptr) {
        drawCurrentGroups(pDC, molecule, *groups);
    }
    if (!metafile) {
        pDC->SetMapMode(previousMode);
    }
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
        } else if (needsLabel(atom, bonded[static_cast<size_t>(i)])) {
            drawAtomLabel(pDC, getAtomLabelAt(atoms, i), atom.m_charge, p, drawRect, fonts);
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
    drawBond(pDC, p1.x, p1.y, p2.x, p2.y, bond.m_order);
}

// Parallel lines at odd multiples of the spacing around the axis for an even
// order, even multiples for an odd one. An aromatic bond is a double bond
// whose second line is dashed. The first multiple bond of a pass sets the
// spacing, a twentieth of its length; orders above 4 (query types, junk)
// draw four lines.
void StructureRenderer::drawBond(CDC* pDC, int x1, int y1, int x2, int y2, int order)
{
    if (order <= 1) {
        const CPoint segment[2] = {CPoint(x1, y1), CPoint(x2, y2)};
        pDC->Polyline(segment, 2);
        return;
    }
    const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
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
    const bool aromatic = order == Bond::kAromatic;
    const int lines = aromatic ? 2 : (order < 4 ? order : 4);
    for (int k = 0; k < lines; ++k) {
        const std::int64_t m = lines - 1 - 2 * k;
        const CPoint segment[2] = {CPoint(offsetLong(x1, m * s), offsetLong(y1, -m * c)),
                                   CPoint(offsetLong(x2, m * s), offsetLong(y2, -m * c))};
        if (aromatic && k == 1) {
            drawDashedSegment(pDC, segment);
        } else {
            pDC->Polyline(segment, 2);
        }
    }
}

// Symbol, a colon per radical unit (molfile radicals are 1 to 3; larger
// values add none), then the implicit hydrogens with their count.
CString StructureRenderer::getAtomLabelAt(const List<Atom>& atoms, int atomIndex)
{
    if (atomIndex < 0 || atomIndex >= atoms.GetCount()) {
        return CString();
    }
    const Atom& atom = atoms.GetAt(atomIndex);
    CString label = atom.m_id;
    if (hasRadicalMarks(atom.m_radical)) {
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
