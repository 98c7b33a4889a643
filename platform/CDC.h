// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

#include "platform/Api.h"
#include "platform/CBitmap.h"
#include "platform/CBrush.h"
#include "platform/CFont.h"
#include "platform/CPen.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CSize.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace kelvane {

// Mapping modes: device pixels with y down, or 0.01 mm with y up.
constexpr int MM_TEXT = 1;
constexpr int MM_HIMETRIC = 3;

// Background modes of text cells.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;

// Raster operation of BitBlt: copy the source as it is.
constexpr DWORD SRCCOPY = 0x00CC0020;

// What a clipping call leaves: nothing, or one rectangle.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// GetDeviceCaps indexes.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// A drawing context: the state a drawing works against (mapping, colours,
// background mode, the selected pen, brush and font) and the output
// operations. This base keeps the state and the logical-to-device
// transform; a device realises the output. Every state change is virtual so
// a device can follow it (and a recorder can record it).
//
// A new context is in MM_TEXT with both origins at (0, 0), an opaque white
// background, black text, a black pen one device pixel wide, a white brush
// and a default font (face "Arial", lfHeight 0), the current position and
// the brush origin at (0, 0), no clipping and no bitmap.
class KELVANE_API CDC {
public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    // --- Kind -------------------------------------------------------------

    // True for a context that only records a metafile; drawing code leaves
    // the mapping mode of such a context alone.
    virtual bool IsMetaFile() const { return false; }
    // True for a printer context.
    virtual bool IsPrinting() const { return false; }
    // Pixels per inch for LOGPIXELSX and LOGPIXELSY; 0 for other indexes.
    virtual int GetDeviceCaps(int index) const = 0;

    // --- Mapping ----------------------------------------------------------

    // Sets MM_TEXT or MM_HIMETRIC and returns the previous mode; any other
    // mode changes nothing and returns 0.
    virtual int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    // Origins of the transform, returning the previous one: the window origin
    // in logical units maps to the viewport origin in device units.
    virtual CPoint SetViewportOrg(int x, int y);
    virtual CPoint SetWindowOrg(int x, int y);
    CPoint GetViewportOrg() const { return m_viewportOrg; }
    CPoint GetWindowOrg() const { return m_windowOrg; }
    // Converts points between logical and device units, rounded to nearest.
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;

    // --- Colours and modes (each setter returns the previous value) -------

    // The colour an OPAQUE background fills behind text.
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    // OPAQUE or TRANSPARENT; any other mode changes nothing and returns 0.
    virtual int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    // The colour text is drawn in.
    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }

    // --- Drawing objects --------------------------------------------------

    // Selects the object and returns the one it replaces, to be selected back
    // later. An object that is not created changes nothing and is returned.
    virtual CPen SelectObject(const CPen& pen);
    virtual CBrush SelectObject(const CBrush& brush);
    virtual CFont SelectObject(const CFont& font);
    // The objects selected now (a new context's defaults until one is).
    const CPen& GetCurrentPen() const { return m_pen; }
    const CBrush& GetCurrentBrush() const { return m_brush; }
    const CFont& GetCurrentFont() const { return m_font; }

    // --- Off-screen drawing ----------------------------------------------

    // A memory context of this context's resolution, drawing on nothing
    // until a bitmap is selected into it; null when the device has none (a
    // caller then draws on this context directly).
    virtual std::unique_ptr<CDC> CreateCompatibleDC() { return nullptr; }
    // Selects the bitmap as a memory context's surface and returns the one it
    // replaces; an uncreated bitmap changes nothing and is returned.
    virtual CBitmap SelectObject(const CBitmap& bitmap);
    // The bitmap selected now; not created when none is.
    const CBitmap& GetCurrentBitmap() const { return m_bitmap; }
    // Copies width x height from (xSource, ySource) of source's bitmap to
    // (x, y) here, each in its own context's logical units. Only SRCCOPY;
    // false for another operation, a null source or one without a bitmap.
    virtual bool BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);

    // --- Clipping and brush alignment --------------------------------------

    // Narrows the clip region to the rectangle (logical units, either
    // y direction) and returns SIMPLEREGION, or NULLREGION when nothing is
    // left; the clip stays until the context ends.
    virtual int IntersectClipRect(int x1, int y1, int x2, int y2);
    // Where patterned brushes start, in device pixels; returns the previous.
    virtual CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const { return m_brushOrg; }

    // --- Output (logical units) -------------------------------------------

    // Fills the rectangle (either y direction; right and bottom edges
    // excluded) with the brush, without an outline; a null rect or an
    // uncreated brush draws nothing.
    virtual void FillRect(const CRect* rect, const CBrush* brush) = 0;
    // Moves the current position and returns the previous one.
    virtual CPoint MoveTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_position; }
    // A line with the selected pen from the current position to (x, y),
    // which becomes the current position.
    virtual bool LineTo(int x, int y);

    // Connects the points in order with the selected pen; false for fewer
    // than two points.
    virtual bool Polyline(const CPoint* points, int count) = 0;
    // The closed polygon through the points, outlined with the pen and
    // filled with the brush (winding rule); false for fewer than three.
    virtual bool Polygon(const CPoint* points, int count) = 0;
    // The box with corners (x1, y1) and (x2, y2), outlined with the pen and
    // filled with the brush; Ellipse draws the ellipse inscribed in it.
    virtual bool Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual bool Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Draws text in the selected font and text colour with the top-left of
    // its cell at the top-left of *rect (DT_CENTER, DT_RIGHT move it
    // across; DT_VCENTER, DT_BOTTOM move it down only with DT_SINGLELINE),
    // clipped to *rect unless DT_NOCLIP; in OPAQUE mode the cell is filled
    // with the background colour first. With DT_CALCRECT nothing is drawn
    // and right and bottom of *rect are set from the text's extent. Returns
    // the text's height; 0 for a null rect.
    virtual int DrawText(const CString& text, CRect* rect, UINT format);
    // Width and height of text in the selected font, in logical units; a
    // line break starts a new line.
    virtual CSize GetTextExtent(const CString& text) const = 0;

protected:
    CDC();

    // Draws text that DrawText has placed; extent is GetTextExtent(text).
    virtual void drawText(const CString& text, const CRect& rect, UINT format, const CSize& extent) = 0;

    // The exact transform of the current mapping, unrounded: device units per
    // logical unit on each axis (negative on y for a y-up mode) and the
    // device position of a logical point.
    double deviceScaleX() const;
    double deviceScaleY() const;
    double toDeviceX(double x) const { return (x - m_windowOrg.x) * deviceScaleX() + m_viewportOrg.x; }
    double toDeviceY(double y) const { return (y - m_windowOrg.y) * deviceScaleY() + m_viewportOrg.y; }
    // The clip rectangle in device pixels, or null when nothing clips.
    const CRect* deviceClip() const { return m_clipped ? &m_deviceClip : nullptr; }
    // True when logical y grows upward.
    bool isYUp() const { return m_mapMode == MM_HIMETRIC; }

private:
    int m_mapMode = MM_TEXT;
    CPoint m_viewportOrg;
    CPoint m_windowOrg;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = RGB(0, 0, 0);
    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    CBitmap m_bitmap;
    CPoint m_position;
    CPoint m_brushOrg;
    // The clip in device pixels (right and bottom outside), when one is set.
    bool m_clipped = false;
    CRect m_deviceClip;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MM_TEXT;
using kelvane::MM_HIMETRIC;
using kelvane::TRANSPARENT;
using kelvane::OPAQUE;
using kelvane::DT_TOP;
using kelvane::DT_LEFT;
using kelvane::DT_CENTER;
using kelvane::DT_RIGHT;
using kelvane::DT_VCENTER;
using kelvane::DT_BOTTOM;
using kelvane::DT_SINGLELINE;
using kelvane::DT_NOCLIP;
using kelvane::DT_CALCRECT;
using kelvane::SRCCOPY;
using kelvane::NULLREGION;
using kelvane::SIMPLEREGION;
using kelvane::LOGPIXELSX;
using kelvane::LOGPIXELSY;
using kelvane::CDC;
#endif
