// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/CMolGroupCanvas.h"

#include <utility>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/CRgn.h"
#include "qt/CClientDC.h"
#include "qt/CPaintDC.h"

namespace kelvane {

namespace {

// Paints a molecule with its selection in a static control and turns mouse input into selections
// or atom numbers. Painting runs from OnPaint through drawBuffered to drawContents, with
// drawTracking last so that its lines lie on top. The mouse handlers keep the drag in client
// pixels and convert it under MM_HIMETRIC, the mapping used for painting, before the molecule sees
// it. A move during a drag and a release then invalidate the window, and the next paint shows the
// result.
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

CMolGroupCanvas::CMolGroupCanvas() = default;

CMolGroupCanvas::~CMolGroupCanvas() = default;

const MessageMap* CMolGroupCanvas::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        onMessage<&CMolGroupCanvas::OnPaint>(WM_PAINT),
        onMessage<&CMolGroupCanvas::OnEraseBkgnd>(WM_ERASEBKGND),
        onMessage<&CMolGroupCanvas::OnLButtonDown>(WM_LBUTTONDOWN),
        onMessage<&CMolGroupCanvas::OnMouseMove>(WM_MOUSEMOVE),
        onMessage<&CMolGroupCanvas::OnLButtonUp>(WM_LBUTTONUP),
    };
    static const MessageMap map(&CStatic::GetThisMessageMap, entries);
    return &map;
}

void CMolGroupCanvas::OnPaint()
{
    CPaintDC dc(this);
    dc.SetMapMode(MM_HIMETRIC);
    drawBuffered(&dc);
}

BOOL CMolGroupCanvas::OnEraseBkgnd(CDC*)
{
    OnPaint();
    return TRUE;
}

// Draws into an off-screen bitmap and copies it over in one step, so the white fill is not seen on
// its own. For a printer, or when the memory context or its bitmap cannot be created, the same
// drawing goes straight to the target.
void CMolGroupCanvas::drawBuffered(CDC* target)
{
    CRect pixels;
    GetClientRect(&pixels);
    CRect logical = pixels;
    // Both forms are needed: the bitmap and the final copy are measured in pixels, the clip and
    // the fill in logical units.
    target->DPtoLP(&logical);

    std::unique_ptr<CDC> memory;
    CBitmap bitmap;
    if (!target->IsPrinting()) {
        memory = target->CreateCompatibleDC();
        if (memory != nullptr && !bitmap.CreateCompatibleBitmap(target, pixels.Width(), pixels.Height())) {
            memory.reset();
        }
    }
    CBitmap previousBitmap;
    if (memory != nullptr) {
        memory->SetMapMode(MM_HIMETRIC);
        memory->SetViewportOrg(-pixels.left, -pixels.top);
        previousBitmap = memory->SelectObject(bitmap);
        memory->SetBrushOrg(pixels.left % 8, pixels.top % 8);
        memory->IntersectClipRect(logical.left, logical.top, logical.right, logical.bottom);
    }
    CDC* dc = memory != nullptr ? memory.get() : target;

    CBrush white;
    if (!white.CreateSolidBrush(kWhite)) {
        return;
    }
    white.UnrealizeObject();
    dc->FillRect(&logical, &white);
    drawContents(dc);

    if (memory != nullptr) {
        // The copy below is given in pixels, so both contexts return to one unit per pixel with
        // their origins at zero. Under MM_HIMETRIC the same numbers would mean hundredths of a
        // millimetre, with y pointing up.
        for (CDC* context : {target, memory.get()}) {
            context->SetViewportOrg(0, 0);
            context->SetWindowOrg(0, 0);
            context->SetMapMode(MM_TEXT);
        }
        target->BitBlt(pixels.left, pixels.top, pixels.Width(), pixels.Height(), memory.get(), 0, 0, SRCCOPY);
        memory->SelectObject(previousBitmap);
    }
}

void CMolGroupCanvas::drawContents(CDC* dc)
{
    const CRect rect = logicalClientRect(dc);
    if (m_molecule != nullptr) {
        if (m_numbering) {
            m_molecule->DrawWithNumbers(dc, rect, kWhite);
        } else {
            m_molecule->DrawSelectionsAndGroups(dc, rect, kWhite);
        }
    }
    drawTracking(dc);
}

void CMolGroupCanvas::drawTracking(CDC* dc)
{
    // A release empties the outline, so it holds points only during a drag.
    if (m_outline.GetSize() > 0) {
        if (m_freeHand) {
            const std::vector<CPoint> points = logicalOutline(dc);
            dc->MoveTo(points[0].x, points[0].y);
            for (std::size_t i = 1; i < points.size(); ++i) {
                dc->LineTo(points[i].x, points[i].y);
            }
            // Closes the stroke, to match the closed polygon that OnMouseMove selects with.
            dc->LineTo(points[0].x, points[0].y);
        } else {
            drawDashedRect(dc, logicalBand(dc));
        }
    }
    if (m_molecule != nullptr && !m_dragging) {
        // Starts as all zeros, which drawDashedRect skips, so nothing is drawn if the molecule
        // leaves it unchanged.
        CRect selection(0, 0, 0, 0);
        m_molecule->GetSelectionRect(selection);
        drawDashedRect(dc, selection);
    }
}

void CMolGroupCanvas::drawDashedRect(CDC* dc, const CRect& r)
{
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
        return;
    }
    // The width must stay 1: a wider PS_DASH pen draws a solid line.
    CPen dashed(PS_DASH, 1, 0);
    const CPen previous = dc->SelectObject(dashed);
    const CPoint corners[5] = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                               CPoint(r.left, r.bottom), CPoint(r.left, r.top)};
    dc->Polyline(corners, 5);
    dc->SelectObject(previous);
}

void CMolGroupCanvas::OnLButtonDown(UINT, CPoint point)
{
    m_startPoint = point;
    m_dragging = true;
    if (m_numbering && m_molecule != nullptr) {
        const CPoint logical = toLogical(point);
        // Returns the number to use now and moves on to the one after it. With 7 next and 10
        // atoms, this click uses 7 and the following one 8.
        const int number = StepNextNumber(true);
        m_molecule->SetAtomNumber(logical, number);
        return;
    }
    m_outline.RemoveAll();
    m_outline.Add(point);
}

void CMolGroupCanvas::OnMouseMove(UINT, CPoint point)
{
    m_currentPoint = point;
    if (!m_dragging || m_molecule == nullptr) {
        return;
    }
    // Gathered in rectangle mode too, where only the fact that the outline is not empty matters;
    // the band comes from the start and current points.
    m_outline.Add(point);
    CClientDC dc(this);
    dc.SetMapMode(MM_HIMETRIC);
    if (m_freeHand) {
        const std::vector<CPoint> points = logicalOutline(&dc);
        CRgn region;
        // With WINDING, an area the stroke circles twice in the same direction stays inside;
        // alternate filling would leave a hole there.
        region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
        m_molecule->SetSelectedRegion(region);
    } else {
        m_molecule->SetSelectedRegion(logicalBand(&dc));
    }
    InvalidateRect(nullptr, TRUE);
}

void CMolGroupCanvas::OnLButtonUp(UINT, CPoint point)
{
    m_currentPoint = point;
    m_dragging = false;
    m_outline.RemoveAll();
    // Press and release on the same pixel count as a click, which picks a group instead of an
    // area.
    if (m_molecule != nullptr && m_startPoint == m_currentPoint) {
        m_molecule->SelectGroupByPoint(toLogical(point));
    }
    InvalidateRect(nullptr, TRUE);
}

// Moves the next number one step, wrapping within 1 to the atom count, and returns the value from
// before the step. With 5 atoms, up from 5 gives 1 and down from 1 gives 5. Without a molecule
// nothing changes.
int CMolGroupCanvas::StepNextNumber(bool up)
{
    const int previous = m_nextNumber;
    if (m_molecule == nullptr) {
        return previous;
    }
    const int count = m_molecule->GetNumAtoms();
    if (up) {
        m_nextNumber = m_nextNumber < count ? m_nextNumber + 1 : 1;
    } else {
        m_nextNumber = m_nextNumber > 1 ? m_nextNumber - 1 : count;
    }
    return previous;
}

CRect CMolGroupCanvas::logicalClientRect(CDC* dc) const
{
    CRect rect;
    GetClientRect(&rect);
    dc->DPtoLP(&rect);
    return rect;
}

CPoint CMolGroupCanvas::toLogical(CPoint point)
{
    CClientDC dc(this);
    dc.SetMapMode(MM_HIMETRIC);
    dc.DPtoLP(&point);
    return point;
}

// Converts a copy; the stored points stay in pixels, so the same outline serves the paint context
// and the one made in OnMouseMove.
std::vector<CPoint> CMolGroupCanvas::logicalOutline(CDC* dc) const
{
    std::vector<CPoint> points(static_cast<std::size_t>(m_outline.GetSize()));
    for (int i = 0; i < m_outline.GetSize(); ++i) {
        points[i] = m_outline[i];
    }
    dc->DPtoLP(points.data(), static_cast<int>(points.size()));
    return points;
}

CRect CMolGroupCanvas::logicalBand(CDC* dc) const
{
    CPoint corners[2] = {m_startPoint, m_currentPoint};
    dc->DPtoLP(corners, 2);
    CRect band(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    // A drag may run in any direction, so the corners are put in order: (500, -900) to (200, -300)
    // becomes left 200, top -900, right 500, bottom -300. Top is the smaller number, although y
    // points up here.
    band.NormalizeRect();
    return band;
}

}  // namespace kelvane
