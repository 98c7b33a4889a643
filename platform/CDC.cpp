// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace kelvane {

namespace {

// Keeps a context's drawing state and converts between logical and device units, leaving output to
// derived devices. LineTo and DrawText do their share of the bookkeeping here, then call the
// device's Polyline and drawText. Setters return the old value so that callers can restore it. The
// clip is stored in device pixels, so later changes of mapping mode or origin do not move it.
constexpr double kHimetricPerInch = 2540.0;

LONG clampToLong(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                     std::numeric_limits<LONG>::max()));
}

LONG roundToLong(double value)
{
    // Only NaN differs from itself. It has to go first, because it fails both range tests below
    // and casting it to an integer is undefined.
    if (!(value == value)) {
        return 0;
    }
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<LONG>::max())) {
        return std::numeric_limits<LONG>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<LONG>::min())) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(rounded);
}

CFont defaultFont()
{
    LOGFONTA description;
    // sizeof counts the terminating null, so six bytes are copied.
    std::memcpy(description.lfFaceName, "Arial", sizeof "Arial");
    CFont font;
    font.CreateFontIndirect(&description);
    return font;
}

}  // namespace

CDC::CDC() : m_pen(PS_SOLID, 0, RGB(0, 0, 0)), m_brush(RGB(255, 255, 255)), m_font(defaultFont()) {}

int CDC::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_HIMETRIC) {
        return 0;
    }
    const int previous = m_mapMode;
    m_mapMode = mode;
    return previous;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(m_viewportOrg, CPoint(x, y));
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return std::exchange(m_windowOrg, CPoint(x, y));
}

double CDC::deviceScaleX() const
{
    // At 96 pixels per inch a unit of 0.01 mm is 96 / 2540 pixels, so 2540 units span 96 pixels.
    return m_mapMode == MM_HIMETRIC ? GetDeviceCaps(LOGPIXELSX) / kHimetricPerInch : 1.0;
}

double CDC::deviceScaleY() const
{
    // The minus sign turns y-up into the device's y-down: with both origins at 0 and 96 pixels per
    // inch, logical y 2540 lands at device y -96.
    return m_mapMode == MM_HIMETRIC ? -GetDeviceCaps(LOGPIXELSY) / kHimetricPerInch : 1.0;
}

void CDC::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; points != nullptr && i < count; ++i) {
        points[i] = CPoint(roundToLong(toDeviceX(points[i].x)), roundToLong(toDeviceY(points[i].y)));
    }
}

void CDC::LPtoDP(CRect* rect) const
{
    if (rect == nullptr) {
        return;
    }
    // Corners are converted without being reordered, so in MM_HIMETRIC a rectangle with top below
    // bottom in value comes out with top above it; callers needing ordered edges normalize
    // afterwards.
    CPoint corners[2] = {CPoint(rect->left, rect->top), CPoint(rect->right, rect->bottom)};
    LPtoDP(corners, 2);
    rect->SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::DPtoLP(CPoint* points, int count) const
{
    const double sx = deviceScaleX();
    const double sy = deviceScaleY();
    // A device reporting a resolution of 0 gives a zero scale in MM_HIMETRIC; the points then stay
    // as they are instead of being divided by zero.
    for (int i = 0; points != nullptr && i < count && sx != 0.0 && sy != 0.0; ++i) {
        const double x = (points[i].x - m_viewportOrg.x) / sx + m_windowOrg.x;
        const double y = (points[i].y - m_viewportOrg.y) / sy + m_windowOrg.y;
        points[i] = CPoint(roundToLong(x), roundToLong(y));
    }
}

void CDC::DPtoLP(CRect* rect) const
{
    if (rect == nullptr) {
        return;
    }
    CPoint corners[2] = {CPoint(rect->left, rect->top), CPoint(rect->right, rect->bottom)};
    DPtoLP(corners, 2);
    rect->SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    if (mode != OPAQUE && mode != TRANSPARENT) {
        return 0;
    }
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

CPen CDC::SelectObject(const CPen& pen)
{
    if (!pen.IsCreated()) {
        return pen;
    }
    CPen previous = m_pen;
    m_pen = pen;
    return previous;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    if (!brush.IsCreated()) {
        return brush;
    }
    CBrush previous = m_brush;
    m_brush = brush;
    return previous;
}

CFont CDC::SelectObject(const CFont& font)
{
    if (!font.IsCreated()) {
        return font;
    }
    CFont previous = m_font;
    m_font = font;
    return previous;
}

CBitmap CDC::SelectObject(const CBitmap& bitmap)
{
    if (!bitmap.IsCreated()) {
        return bitmap;
    }
    // The first bitmap selected gets an uncreated one in return, and selecting that back changes
    // nothing, so the bitmap stays selected.
    CBitmap previous = m_bitmap;
    m_bitmap = bitmap;
    return previous;
}

bool CDC::BitBlt(int, int, int, int, CDC* source, int, int, DWORD rop)
{
    // Only tells whether the request is one that can be copied; no pixels move in this base
    // version.
    return rop == SRCCOPY && source != nullptr && source->GetCurrentBitmap().IsCreated();
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    CRect box(x1, y1, x2, y2);
    LPtoDP(&box);
    // Needed before intersecting, since the max and min below assume ordered edges and a y-up
    // mapping swaps top and bottom.
    box.NormalizeRect();
    if (m_clipped) {
        box.SetRect(std::max(box.left, m_deviceClip.left), std::max(box.top, m_deviceClip.top),
                    std::min(box.right, m_deviceClip.right), std::min(box.bottom, m_deviceClip.bottom));
        // Rectangles that do not meet leave crossed edges: 0 to 10 with 20 to 30 gives left 20,
        // right 10. Storing zeros with m_clipped set keeps the region empty through every later
        // call, as a clip can only shrink.
        if (box.IsRectEmpty()) {
            box.SetRect(0, 0, 0, 0);
        }
    }
    m_clipped = true;
    m_deviceClip = box;
    return box.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    return std::exchange(m_brushOrg, CPoint(x, y));
}

CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(m_position, CPoint(x, y));
}

bool CDC::LineTo(int x, int y)
{
    const CPoint line[2] = {m_position, CPoint(x, y)};
    // The position moves even when Polyline returns false.
    m_position = line[1];
    return Polyline(line, 2);
}

int CDC::DrawText(const CString& text, CRect* rect, UINT format)
{
    if (rect == nullptr) {
        return 0;
    }
    const CSize extent = GetTextExtent(text);
    // Measures only: left and top stay fixed. In a y-up mode the text extends towards smaller y,
    // so top 100 with a height of 20 gives bottom 80. The sums are made in 64 bits so they cannot
    // overflow before being clamped.
    if (format & DT_CALCRECT) {
        // Held to the coordinate range, for a rectangle at its far end.
        const std::int64_t down = isYUp() ? -std::int64_t{extent.cy} : extent.cy;
        rect->right = clampToLong(std::int64_t{rect->left} + extent.cx);
        rect->bottom = clampToLong(std::int64_t{rect->top} + down);
        return extent.cy;
    }
    drawText(text, *rect, format, extent);
    return extent.cy;
}

}  // namespace kelvane
