// SPDX-License-Identifier: BSD-3-Clause
#include "render/ModernRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chemistry/KekuleForm.h"
#include "molecule/BondEnds.h"
#include "platform/CDC.h"
#include "render/DrawingArithmetic.h"
#include "render/ElementColours.h"
#include "render/LabelGeometry.h"
#include "render/LabelMarks.h"

namespace kelvane {

namespace {

// Sizes in mean bond lengths: the stroke, the label em (never above the
// classic label, which the margins of the mapping make room for), the
// offset of a double bond's lines, the shortening of its inner line at each
// end, stereo shapes and the group halos.
constexpr double kStroke = 0.045;
constexpr double kEm = 0.42;
// In units of 100 to a bond, a triple bond's outer lines lie 17 either side of the middle one, and
// a centred double bond's two lines lie 8.5 either side of the axis, so both show gaps of 17.
constexpr double kSpacing = 0.17;
constexpr double kInnerInset = 0.15;
constexpr double kWedgeHalfWidth = 0.12;
constexpr double kHashStep = 1.0 / 7;
constexpr double kWaveAmplitude = 0.07;
constexpr double kWaveLength = 0.2;
// This is a full pen width while the next constant is a radius, so an atom's disc (0.6 across)
// bulges beyond the band along a bond (0.45).
constexpr double kHaloWidth = 0.45;
constexpr double kHaloRadius = 0.3;
// The distance within which an atom without bonds keeps its hydrogens
// clear of another fragment's atom.
constexpr double kCrowdingReach = 1.0;
// A group's halo: the share of its colour over the background.
constexpr double kHaloShare = 0.3;

CPoint toPoint(double x, double y)
{
    return CPoint(roundToLong(x), roundToLong(y));
}

// Whether the segment crosses or lies in the box (y up: top above bottom).
bool segmentMeetsBox(const Segment& s, const CRect& box)
{
    // Clips the segment against one box edge at a time, keeping [t0, t1] as the stretch still
    // inside, with 0 at from and 1 at to. From (0,0) to (10,0) against a box with left 4, right 6,
    // bottom -1 and top 1, the left edge raises t0 to 0.4, the right edge lowers t1 to 0.6, and
    // the segment meets the box.
    double t0 = 0.0;
    double t1 = 1.0;
    const double x0 = s.from.x;
    const double y0 = s.from.y;
    const double dx = static_cast<double>(s.to.x) - x0;
    const double dy = static_cast<double>(s.to.y) - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left, box.right - x0, y0 - box.bottom, box.top - y0};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: dividing would fail, and only the side matters, a negative q
        // being outside. A segment of no length takes this path four times, which makes it a test
        // of a point in the box.
        if (p[k] == 0.0) {
            if (q[k] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p means the line enters across this edge, so it can only raise the start; a
        // positive one leaves and can only lower the end.
        if (p[k] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // Equal values pass, so a segment that just touches an edge or corner counts as meeting
        // the box.
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// Strict comparisons: boxes that merely share an edge do not meet. Both need bottom below top, as
// y points up.
bool boxesMeet(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

// Prepares what the drawing methods share: atom positions, colours, neighbours and sizes derived
// from the mean bond length. The ink is read from the context here, so the caller must have set
// its text colour beforehand, and the context must outlive the renderer.
ModernRenderer::ModernRenderer(CDC* dc, const CoordinateMapping& mapping, MoleculeView molecule, bool color,
                               COLORREF background, const KekuleForm* kekule)
    : m_dc(dc), m_mapping(mapping), m_kekule(kekule), m_molecule(molecule),
      m_background(background), m_ink(dc->GetTextColor())
{
    const List<Atom>& atoms = molecule.atoms;
    const int count = atoms.GetCount();
    m_points.reserve(static_cast<size_t>(count));
    m_colours.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Points, colours and neighbours are indexed by atom, so an atom's index in the molecule
        // serves for all of them.
        m_points.push_back(mapping.getAtomCoords(atoms, i));
        m_colours.push_back(color ? elementColour(atoms.GetAt(i).m_id, m_ink) : m_ink);
    }
    m_neighbours.resize(static_cast<size_t>(count));
    double total = 0.0;
    int measured = 0;
    for (int b = 0; b < molecule.bonds.GetCount(); ++b) {
        const Bond& bond = molecule.bonds.GetAt(b);
        const int i = bondEndIndex(bond.m_atom1, count);
        const int j = bondEndIndex(bond.m_atom2, count);
        // Such bonds have no direction or length to use; letting a negative index through would
        // turn into a huge one in the size_t casts below.
        if (i < 0 || j < 0 || bondsAtomToItself(i, j)) {
            continue;
        }
        m_neighbours[static_cast<size_t>(i)].push_back(j);
        m_neighbours[static_cast<size_t>(j)].push_back(i);
        const double length = std::hypot(static_cast<double>(m_points[j].x) - m_points[i].x,
                                          static_cast<double>(m_points[j].y) - m_points[i].y);
        // Atoms at the same point remain neighbours but leave the mean alone: lengths 90, 110 and
        // 0 give 100, not 67.
        if (length > 0.0) {
            total += length;
            ++measured;
        }
    }
    // Without a bond to measure, the usual bond of written coordinates.
    const double scale = mapping.Scale();
    m_bondLength = measured > 0 ? total / measured : 1.5 * scale;
    // At least one unit, because the pen width is truncated later: a mean bond of 20 would give
    // 0.9 and so a width of 0.
    m_stroke = std::max(1.0, m_bondLength * kStroke);
    m_em = std::min(m_bondLength * kEm, scale * kLabelHeight);
    m_fonts = ModernLabel::FontsFor(m_em);
}

int ModernRenderer::BondSpacing() const
{
    // Truncated to whole units, so a mean bond of 110 gives 18; the drawing code here works with
    // the untruncated 18.7.
    return truncToInt(m_bondLength * kSpacing);
}

// Holds a polyline back until flushStrokes. The stroke keeps an offset into the shared points
// rather than a pointer, since the vector may move as it grows, and the offset has to be read
// before the points are appended.
void ModernRenderer::queue(COLORREF color, int style, const CPoint* points, int count)
{
    m_strokes.push_back({color, style, m_strokePoints.size(), count});
    m_strokePoints.insert(m_strokePoints.end(), points, points + count);
}

// Strokes of one colour and style go out together, so a context changes
// pens (and an SVG file opens a group) once per colour, not per bond half.
void ModernRenderer::flushStrokes()
{
    // Strokes end up painted in order of colour value, so where two colours overlap the higher
    // value lies on top whatever the bond order. The stable sort keeps strokes of the same colour
    // and style in the order they were queued.
    std::stable_sort(m_strokes.begin(), m_strokes.end(), [](const Stroke& a, const Stroke& b) {
        return a.color != b.color ? a.color < b.color : a.style < b.style;
    });
    for (size_t k = 0; k < m_strokes.size(); ++k) {
        const Stroke& stroke = m_strokes[k];
        // After sorting, equal pens are adjacent, so comparing with the stroke before is enough.
        // The test of k comes first to keep k - 1 in range.
        if (k == 0 || stroke.color != m_strokes[k - 1].color || stroke.style != m_strokes[k - 1].style) {
            m_dc->SelectObject(CPen(stroke.style, truncToInt(m_stroke), stroke.color));
        }
        m_dc->Polyline(m_strokePoints.data() + stroke.first, stroke.count);
    }
    // Both go together: the offsets of later strokes count from the start of the points, and a
    // second flush must not repeat these.
    m_strokes.clear();
    m_strokePoints.clear();
}

// Colours a line by its two atoms, changing at its midpoint. The halves both include the middle
// point, so no gap opens between them; with one colour the line stays whole.
void ModernRenderer::strokeSplit(const Segment& segment, COLORREF first, COLORREF second, int style)
{
    if (first == second) {
        const CPoint line[2] = {segment.from, segment.to};
        queue(first, style, line, 2);
        return;
    }
    const CPoint middle = pointBetween(segment.from, segment.to, 0.5);
    const CPoint firstHalf[2] = {segment.from, middle};
    const CPoint secondHalf[2] = {middle, segment.to};
    queue(first, style, firstHalf, 2);
    queue(second, style, secondHalf, 2);
}

void ModernRenderer::drawTextAt(const CString& text, LONG left, LONG top)
{
    // The box is empty and only carries the position; DT_NOCLIP lets the text run out of it, where
    // clipping would hide it.
    CRect box(left, top, left, top);
    m_dc->DrawText(text, &box, DT_NOCLIP);
}

// Gives unit vectors from the atom towards what its label should avoid, as Layout expects. A
// neighbour at offset (3, 4) becomes (0.6, 0.8).
std::vector<Direction> ModernRenderer::crowding(int atomIndex) const
{
    const CPoint p = m_points[static_cast<size_t>(atomIndex)];
    std::vector<Direction> towards;
    const auto add = [&](CPoint q) {
        const double dx = static_cast<double>(q.x) - p.x;
        const double dy = static_cast<double>(q.y) - p.y;
        const double length = std::hypot(dx, dy);
        // An atom at the very same point has no direction, and dividing by its distance would give
        // no number.
        if (length > 0.0) {
            towards.push_back({dx / length, dy / length});
        }
    };
    const std::vector<int>& neighbours = m_neighbours[static_cast<size_t>(atomIndex)];
    for (const int other : neighbours) {
        add(m_points[static_cast<size_t>(other)]);
    }
    // Only an atom without usable bonds looks at the others, because the scan runs over the whole
    // molecule. Bonded atoms are guided by their neighbours alone.
    if (neighbours.empty()) {
        const double reach = kCrowdingReach * m_bondLength;
        for (size_t i = 0; i < m_points.size(); ++i) {
            const CPoint q = m_points[i];
            if (static_cast<int>(i) != atomIndex && std::hypot(double(q.x) - p.x, double(q.y) - p.y) < reach) {
                add(q);
            }
        }
    }
    return towards;
}

// Labelled atoms keep a box round their symbol (or number) that bonds stop at.
void ModernRenderer::layOutLabels(bool withNumbers)
{
    // Has to run before any bond is drawn: visiblePart and ringSide both read the flags and labels
    // set here.
    const List<Atom>& atoms = m_molecule.atoms;
    m_labelled.assign(static_cast<size_t>(atoms.GetCount()), 0);
    m_labels.resize(static_cast<size_t>(atoms.GetCount()));
    for (int i = 0; i < atoms.GetCount(); ++i) {
        const Atom& atom = atoms.GetAt(i);
        const size_t at = static_cast<size_t>(i);
        // In this mode no atom is left out, so bonds stop at numbers even where the structure
        // would show a bare corner.
        if (withNumbers) {
            CString number;
            number.Format("%d", atom.m_userNumber);
            m_labels[at].LayoutText(m_dc, number, m_points[at], m_fonts);
        } else if (showsLabel(atom, !m_neighbours[at].empty())) {
            m_labels[at].Layout(m_dc, atom, m_points[at], crowding(i), m_fonts);
        } else {
            continue;
        }
        m_labelled[at] = 1;
        // Kept for DrawGroupNames, which steers the names of groups away from these boxes.
        m_labelBoxes.push_back(m_labels[at].Box());
    }
}

// Cuts a bond back to what the labels at its ends leave uncovered. Returns false, with part
// untouched, when nothing is left between them.
bool ModernRenderer::visiblePart(int index1, int index2, Segment& part) const
{
    const CPoint a = m_points[static_cast<size_t>(index1)];
    const CPoint b = m_points[static_cast<size_t>(index2)];
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    // How far along the bond, going (x, y) from its atom, it leaves a label.
    const auto exitAt = [this](int index, double x, double y) {
        if (!m_labelled[static_cast<size_t>(index)]) {
            return 0.0;
        }
        const ModernLabel& label = m_labels[static_cast<size_t>(index)];
        // The reach over the component is the fraction of the bond at which that side is passed,
        // and the nearer side decides. A huge value stands for an axis the bond does not move
        // along. With dx 100, dy 0 and a right reach of 10, tx is 0.1 and ty does not matter.
        const double tx = x > 0.0 ? label.ReachRight() / x : (x < 0.0 ? label.ReachLeft() / -x : 1.0e300);
        const double ty = y > 0.0 ? label.ReachUp() / y : (y < 0.0 ? label.ReachDown() / -y : 1.0e300);
        return std::min(tx, ty);
    };
    const double start = exitAt(index1, dx, dy);
    // The second atom looks back along the bond, so its fraction is counted from its own end.
    // Reaches of 10 at both ends of a bond of 100 give 0.1 and 0.9.
    const double end = 1.0 - exitAt(index2, -dx, -dy);
    if (start >= end) {
        return false;
    }
    part.from = toPoint(a.x + start * dx, a.y + start * dy);
    part.to = toPoint(a.x + end * dx, a.y + end * dy);
    return true;
}

// Chooses the side for a double bond's second line: 1 for right of the way from index1 to index2,
// -1 for left, 0 for centred. It counts the other neighbours on each side and does not look for
// rings, so substituents of a chain vote too.
int ModernRenderer::ringSide(int index1, int index2) const
{
    const CPoint a = m_points[static_cast<size_t>(index1)];
    const CPoint b = m_points[static_cast<size_t>(index2)];
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    int right = 0;
    int left = 0;
    for (const int end : {index1, index2}) {
        for (const int other : m_neighbours[static_cast<size_t>(end)]) {
            if (other == index1 || other == index2) {
                continue;
            }
            const CPoint p = m_points[static_cast<size_t>(other)];
            // Negative to the right, as y points up: along (10, 0), a neighbour at (5, -8) from
            // the first atom gives -80. A neighbour in line with the bond gives 0 and votes for
            // neither side.
            const double cross = dx * (static_cast<double>(p.y) - a.y) - dy * (static_cast<double>(p.x) - a.x);
            right += cross < 0.0 ? 1 : 0;
            left += cross > 0.0 ? 1 : 0;
        }
    }
    // A bond to a lone labelled end (C=O) stays centred.
    for (const int end : {index1, index2}) {
        // This overrides the vote above. A lone end without a label does not qualify and follows
        // the vote.
        if (m_neighbours[static_cast<size_t>(end)].size() == 1 && m_labelled[static_cast<size_t>(end)]) {
            return 0;
        }
    }
    // A tie is centred, as with one substituent on either side of the bond in a trans double bond.
    return right > left ? 1 : (left > right ? -1 : 0);
}

// Draws the bonds that need two lines. The segment is the part visible between labels, while the
// indices supply the colours and the full atom positions for the inner line.
void ModernRenderer::drawDoubleLines(const Segment& bond, int index1, int index2, int order, bool crossed)
{
    const COLORREF c1 = m_colours[static_cast<size_t>(index1)];
    const COLORREF c2 = m_colours[static_cast<size_t>(index2)];
    const double spacing = m_bondLength * kSpacing;
    // Lines: the second of aromatic bonds dashed; query alternatives dotted.
    const int second = order == Bond::kAromatic ? PS_DASH : (order == 2 ? PS_SOLID : PS_DOT);
    // Each line starts on one side and ends on the other, so the two cross halfway. No side is
    // chosen for this form.
    if (crossed) {
        const Segment right = offsetSegment(bond.from, bond.to, spacing / 2);
        const Segment left = offsetSegment(bond.from, bond.to, -spacing / 2);
        strokeSplit({right.from, left.to}, c1, c2);
        strokeSplit({left.from, right.to}, c1, c2);
        return;
    }
    // The sign of side matches offsetSegment, where a positive distance lies to the right, so it
    // can multiply the spacing directly.
    const int side = ringSide(index1, index2);
    Segment first = bond;
    Segment other;
    if (side == 0) {
        first = offsetSegment(bond.from, bond.to, -spacing / 2);
        other = offsetSegment(bond.from, bond.to, spacing / 2);
    } else {
        // The inner line, shortened at ends that continue the ring.
        const Segment inner = offsetSegment(bond.from, bond.to, side * spacing);
        // The inset is measured from atom to atom, not from the visible part, so a label does not
        // add to it. The shorter result wins at each end: a line starting at 0.15 moves to 0.3 if
        // the label reaches that far, but stays if the label ends at 0.1.
        const CPoint a = m_points[static_cast<size_t>(index1)];
        const CPoint b = m_points[static_cast<size_t>(index2)];
        const Segment full = offsetSegment(a, b, side * spacing);
        other = {pointBetween(full.from, full.to, kInnerInset), pointBetween(full.from, full.to, 1.0 - kInnerInset)};
        // Projects a point on the bond's axis, 0 at the first atom and 1 at the second. The
        // sideways offset drops out, so points of the two parallel lines can be compared; atoms at
        // the same point give 0 instead of a division by zero.
        const auto along = [&](CPoint p) {
            const double dx = static_cast<double>(b.x) - a.x;
            const double dy = static_cast<double>(b.y) - a.y;
            const double length2 = dx * dx + dy * dy;
            return length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
        };
        if (along(inner.from) > along(other.from)) {
            other.from = inner.from;
        }
        if (along(inner.to) < along(other.to)) {
            other.to = inner.to;
        }
    }
    if (order == kSingleOrAromatic) {
        // Single in its first half, single or aromatic in its second.
        const CPoint middle = pointBetween(bond.from, bond.to, 0.5);
        // The colours change at the same midpoint as the pattern, so each piece has a single
        // colour. On a centred bond the single half runs along the axis and then forks into two
        // lines.
        strokeSplit({bond.from, middle}, c1, c1);
        strokeSplit({pointBetween(first.from, first.to, 0.5), first.to}, c2, c2);
        strokeSplit({pointBetween(other.from, other.to, 0.5), other.to}, c2, c2, second);
        return;
    }
    strokeSplit(first, c1, c2);
    if (order == kDoubleOrAromatic) {
        const CPoint middle = pointBetween(other.from, other.to, 0.5);
        // The first line is already solid throughout; only the second tells the alternatives
        // apart, solid up to the middle and dotted beyond it.
        strokeSplit({other.from, middle}, c1, c1);
        strokeSplit({middle, other.to}, c2, c2, second);
        return;
    }
    strokeSplit(other, c1, c2, second);
}

// Queues the strokes of one bond for flushStrokes, except for a wedge, which is filled at once and
// therefore lies beneath the strokes. A bond hidden entirely by its labels is dropped.
void ModernRenderer::drawBond(int bondIndex)
{
    const Bond& bond = m_molecule.bonds.GetAt(bondIndex);
    const int count = m_molecule.atoms.GetCount();
    const int i = bondEndIndex(bond.m_atom1, count);
    const int j = bondEndIndex(bond.m_atom2, count);
    Segment part;
    // The indices are tested first because visiblePart uses them unchecked.
    if (i < 0 || j < 0 || !visiblePart(i, j, part)) {
        return;
    }
    // The trimmed part is recorded, not the line between atoms, so DrawGroupNames avoids only what
    // is really drawn.
    m_drawnBonds.push_back(part);
    const COLORREF c1 = m_colours[static_cast<size_t>(i)];
    const COLORREF c2 = m_colours[static_cast<size_t>(j)];
    // Aromatic bonds as the chemist writes them, single and double, where
    // their system has a Kekule form.
    const int order = m_kekule != nullptr ? m_kekule->GetBondOrder(m_molecule.bonds, bondIndex) : bond.m_order;
    // The order here may come from the Kekule form, so an aromatic bond resolved to 2 is drawn
    // solid. The range relies on the values of the aromatic and alternative types lying next to
    // each other.
    if (order == 2 || (order >= Bond::kAromatic && order <= kDoubleOrAromatic)) {
        drawDoubleLines(part, i, j, order, order == 2 && bond.m_stereo == kStereoCisTransEither);
        return;
    }
    if (order == 3) {
        const double spacing = m_bondLength * kSpacing;
        strokeSplit(offsetSegment(part.from, part.to, spacing), c1, c2);
        strokeSplit(part, c1, c2);
        strokeSplit(offsetSegment(part.from, part.to, -spacing), c1, c2);
        return;
    }
    if (order != 1) {
        // Any bond, and types beyond the molfile's: one dotted line.
        strokeSplit(part, c1, c2, order <= 1 ? PS_SOLID : PS_DOT);
        return;
    }
    // The stereo shapes apply to single bonds and run from the bond's first atom to its second, so
    // swapping the ends would change what a wedge or hash says.
    const double halfWidth = m_bondLength * kWedgeHalfWidth;
    switch (bond.m_stereo) {
    case kStereoWedge: {
        CPoint narrow[3];
        CPoint wide[4];
        wedgeHalves(part.from, part.to, halfWidth, narrow, wide);
        // Without a pen the polygons keep the exact shape from wedgeHalves; an outline would
        // thicken the wedge and blunt its point.
        const CPen none(PS_NULL, 0, 0);
        const CPen previousPen = m_dc->SelectObject(none);
        const CBrush first(c1);
        const CBrush previousBrush = m_dc->SelectObject(first);
        m_dc->Polygon(narrow, 3);
        const CBrush secondBrush(c2);
        // The brush returned here is the first half's, so it is ignored: the one to restore was
        // saved at the first selection.
        m_dc->SelectObject(secondBrush);
        m_dc->Polygon(wide, 4);
        m_dc->SelectObject(previousBrush);
        m_dc->SelectObject(previousPen);
        return;
    }
    case kStereoHash: {
        const std::vector<Segment> rungs = hashRungs(part.from, part.to, halfWidth, m_bondLength * kHashStep);
        for (size_t k = 0; k < rungs.size(); ++k) {
            const CPoint line[2] = {rungs[k].from, rungs[k].to};
            // Colours the rungs by halves, with an odd one going to the second atom: of 7 rungs, k
            // = 0 to 2 take the first colour and the other 4 the second.
            queue(2 * (k + 1) <= rungs.size() ? c1 : c2, PS_SOLID, line, 2);
        }
        return;
    }
    case kStereoEither: {
        const std::vector<CPoint> wave =
            wavyLine(part.from, part.to, m_bondLength * kWaveAmplitude, m_bondLength * kWaveLength);
        const int half = static_cast<int>(wave.size() / 2);
        // Both halves contain the point at half, so the wave stays joined where the colour
        // changes. Of 9 points, the first takes 0 to 4 and the second 4 to 8.
        queue(c1, PS_SOLID, wave.data(), half + 1);
        queue(c2, PS_SOLID, wave.data() + half, static_cast<int>(wave.size()) - half);
        return;
    }
    default:
        strokeSplit(part, c1, c2);
    }
}

// Lays out labels, draws the bonds up to them and then the labels themselves. It also fills the
// lists of bonds and label boxes that DrawGroupNames reads, so it comes before that method. Pen,
// font and text colour are put back at the end.
void ModernRenderer::DrawStructure(bool withNumbers)
{
    const CPen previousPen = m_dc->GetCurrentPen();
    const CFont previousFont = m_dc->GetCurrentFont();
    const COLORREF previousText = m_dc->GetTextColor();
    layOutLabels(withNumbers);
    for (int b = 0; b < m_molecule.bonds.GetCount(); ++b) {
        drawBond(b);
    }
    // The queued strokes must be out before the labels are drawn, or they would be painted over
    // the text.
    flushStrokes();
    m_dc->SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < m_labels.size(); ++i) {
        if (m_labelled[i]) {
            m_dc->SetTextColor(withNumbers ? m_ink : m_colours[i]);
            m_labels[i].Draw(m_dc, m_fonts);
        }
    }
    m_dc->SetTextColor(previousText);
    m_dc->SelectObject(previousFont);
    m_dc->SelectObject(previousPen);
}

// Paints a band along the bonds within each group and a disc on its atoms. The halos are opaque,
// so they belong under the structure and are drawn before it; this needs only what the constructor
// set up. Where groups overlap, the later one covers the earlier.
void ModernRenderer::DrawGroupHalos(Hash<int, CAtomGroup>& groups)
{
    const CPen previousPen = m_dc->GetCurrentPen();
    const CBrush previousBrush = m_dc->GetCurrentBrush();
    const int count = m_molecule.atoms.GetCount();
    std::vector<char> inGroup(static_cast<size_t>(count));
    const LONG radius = roundToLong(m_bondLength * kHaloRadius);
    for (int g = 0; g < groups.GetCount(); ++g) {
        const CAtomGroup& group = groups.GetValueAt(g);
        // Mixed in advance instead of painted translucently, so overlapping bands and discs of a
        // group do not darken. A channel of 100 over a background of 200 becomes about 170.
        const COLORREF halo = blendColours(group.m_color, m_background, kHaloShare);
        // The flags are shared by all groups; without the reset, atoms of the previous group would
        // get this halo too.
        std::fill(inGroup.begin(), inGroup.end(), 0);
        m_dc->SelectObject(CPen(PS_SOLID, truncToInt(m_bondLength * kHaloWidth), halo));
        for (int k = 0; k < group.m_atomIndices.GetSize(); ++k) {
            const int index = group.m_atomIndices[k];
            // Indices outside the molecule are ignored, and a repeated one only sets its flag
            // again.
            if (index >= 0 && index < count) {
                inGroup[static_cast<size_t>(index)] = 1;
            }
        }
        for (int b = 0; b < m_molecule.bonds.GetCount(); ++b) {
            const Bond& bond = m_molecule.bonds.GetAt(b);
            const int i = bondEndIndex(bond.m_atom1, count);
            const int j = bondEndIndex(bond.m_atom2, count);
            // Both ends must belong to the group, so no band runs out along a bond to an atom
            // outside it.
            if (i >= 0 && j >= 0 && inGroup[static_cast<size_t>(i)] && inGroup[static_cast<size_t>(j)]) {
                const CPoint line[2] = {m_points[static_cast<size_t>(i)], m_points[static_cast<size_t>(j)]};
                m_dc->Polyline(line, 2);
            }
        }
        // The pen still has the width of the band; left selected, it would add half of that to the
        // radius of the discs.
        m_dc->SelectObject(CPen(PS_NULL, 0, halo));
        m_dc->SelectObject(CBrush(halo));
        for (int i = 0; i < count; ++i) {
            if (inGroup[static_cast<size_t>(i)]) {
                const CPoint p = m_points[static_cast<size_t>(i)];
                // The radius is widened to 64 bits before it is negated, so the negation cannot
                // overflow. With y up, the top is p.y plus the radius.
                m_dc->Ellipse(offsetLong(p.x, -static_cast<std::int64_t>(radius)), offsetLong(p.y, radius),
                              offsetLong(p.x, radius), offsetLong(p.y, -static_cast<std::int64_t>(radius)));
            }
        }
    }
    m_dc->SelectObject(previousPen);
    m_dc->SelectObject(previousBrush);
}

// Puts each group's name on a patch of background near its atoms. Run it after DrawStructure: the
// bonds and labels to avoid are recorded there, and without them only the picture's edge and
// earlier names would count.
void ModernRenderer::DrawGroupNames(Hash<int, CAtomGroup>& groups)
{
    // Selected before any measuring, because GetTextExtent works with the current font.
    const CFont previousFont = m_dc->SelectObject(m_fonts.small);
    const COLORREF previousText = m_dc->GetTextColor();
    const int previousMode = m_dc->SetBkMode(TRANSPARENT);
    const int count = m_molecule.atoms.GetCount();
    const double small = m_fonts.smallEm;
    const double pad = 0.15 * small;
    const CBrush ground(m_background);
    std::vector<CRect> placed;
    for (int g = 0; g < groups.GetCount(); ++g) {
        const CAtomGroup& group = groups.GetValueAt(g);
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        bool any = false;
        for (int k = 0; k < group.m_atomIndices.GetSize(); ++k) {
            const int index = group.m_atomIndices[k];
            if (index < 0 || index >= count) {
                continue;
            }
            const CPoint p = m_points[static_cast<size_t>(index)];
            // The first valid atom sets the bounds; starting from the zeros would stretch the box
            // to the origin. With y up, top is the largest y and bottom the smallest.
            left = any ? std::min(left, double(p.x)) : p.x;
            right = any ? std::max(right, double(p.x)) : p.x;
            top = any ? std::max(top, double(p.y)) : p.y;
            bottom = any ? std::min(bottom, double(p.y)) : p.y;
            any = true;
        }
        if (!any || group.m_name.IsEmpty()) {
            continue;
        }
        // With a small em of 20 the pad is 3, so a text 50 wide needs a box 56 wide and 29 high.
        const double width = m_dc->GetTextExtent(group.m_name).cx + 2 * pad;
        const double height = 1.15 * small + 2 * pad;
        const double cx = (left + right) / 2;
        const double cy = (top + bottom) / 2;
        // Clears the halo's discs plus a small gap: a mean bond of 100 and an em of 42 give 34.2.
        const double reach = m_bondLength * kHaloRadius + 0.1 * m_em;
        // Below, above, right of, left of the group, then its corners; the
        // first inside the picture that meets no bond, label or earlier
        // name, else the one that meets fewest.
        const double candidates[8][2] = {
            {cx - width / 2, bottom - reach},         {cx - width / 2, top + reach + height},
            {right + reach, cy + height / 2},         {left - reach - width, cy + height / 2},
            {right + reach, bottom - reach},          {left - reach - width, bottom - reach},
            {right + reach, top + reach + height},    {left - reach - width, top + reach + height},
        };
        CRect best;
        int bestHits = -1;
        // Candidates hold the left and top edges and the box extends downwards from there, which
        // is why the places above the group add the height.
        for (const auto& candidate : candidates) {
            const CRect box(roundToLong(candidate[0]), roundToLong(candidate[1]), roundToLong(candidate[0] + width),
                            roundToLong(candidate[1] - height));
            // A name cut off by the picture's edge is worse than one on a bond.
            const CRect& edge = m_mapping.DrawRect();
            const bool inside = box.left >= edge.left && box.right <= edge.right && box.top <= edge.top &&
                                box.bottom >= edge.bottom;
            // The penalty outweighs any count of hits below 1000, yet a place outside can still be
            // chosen if no candidate fits the picture.
            int hits = inside ? 0 : 1000;
            for (const Segment& bond : m_drawnBonds) {
                hits += segmentMeetsBox(bond, box) ? 1 : 0;
            }
            for (const CRect& label : m_labelBoxes) {
                hits += boxesMeet(label, box) ? 1 : 0;
            }
            for (const CRect& name : placed) {
                // Covering an earlier name counts double, since its patch would erase that text;
                // crossing a single bond is preferred.
                hits += boxesMeet(name, box) ? 2 : 0;
            }
            // The -1 makes the first candidate count whatever its hits, so best is set for
            // certain. On equal hits the earlier candidate stays, which keeps the order of
            // preference.
            if (bestHits < 0 || hits < bestHits) {
                best = box;
                bestHits = hits;
            }
            if (hits == 0) {
                break;
            }
        }
        placed.push_back(best);
        // Clears whatever lies under the chosen place, so the name stays legible even where it had
        // to cross a bond.
        m_dc->FillRect(&best, &ground);
        m_dc->SetTextColor(readableOnWhite(group.m_color));
        // The pad is subtracted from the top because y points up, which moves the text down into
        // the box.
        drawTextAt(group.m_name, roundToLong(best.left + pad), roundToLong(best.top - pad));
    }
    m_dc->SetBkMode(previousMode);
    m_dc->SetTextColor(previousText);
    m_dc->SelectObject(previousFont);
}

}  // namespace kelvane
