// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>

#include "platform/Api.h"
#include "platform/CDC.h"

class QPaintDevice;
class QPainter;
class QPolygonF;

namespace kelvane {

// A drawing context on Qt: a QPainter on a QImage, a QSvgGenerator, a
// QPdfWriter or a widget being painted. MM_HIMETRIC is realised from the
// device's logical resolution with y upward. Fonts: a negative lfHeight is
// the em size in logical units, a positive one the cell height; lfWidth
// stretches the face so its average character width is that many logical
// units; "Arial" resolves through fontconfig (to Liberation Sans). Pen widths
// are in logical units, at least one device pixel.
class KELVANE_API QtDC : public CDC {
public:
    // Paints on device with a painter of its own, ended on destruction.
    explicit QtDC(QPaintDevice* device);
    // Paints with a painter that is already active; its state is saved here
    // and restored on destruction.
    explicit QtDC(QPainter* painter);
    ~QtDC() override;

    // False when the painter could not start on the device; nothing is drawn then.
    bool IsValid() const;
    // The whole device in logical units of the current mapping mode (under
    // MM_HIMETRIC top 0 and bottom negative); empty when not valid.
    CRect SurfaceRect() const;

    // A memory context of this resolution (see CDC::CreateCompatibleDC).
    std::unique_ptr<CDC> CreateCompatibleDC() override;
    // In a memory context the bitmap becomes the surface drawn on.
    CBitmap SelectObject(const CBitmap& bitmap) override;

    bool BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) override;
    int IntersectClipRect(int x1, int y1, int x2, int y2) override;
    CPoint SetBrushOrg(int x, int y) override;
    void FillRect(const CRect* rect, const CBrush* brush) override;

    int GetDeviceCaps(int index) const override;
    int SetMapMode(int mode) override;
    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;

    bool Polyline(const CPoint* points, int count) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Rectangle(int x1, int y1, int x2, int y2) override;
    bool Ellipse(int x1, int y1, int x2, int y2) override;
    CSize GetTextExtent(const CString& text) const override;

protected:
    // A context on painter when it is active, else one that draws nothing
    // (until a bitmap is selected into it); it converts at the given
    // resolution either way: paint, memory and client contexts.
    QtDC(QPainter* painter, int dpiX, int dpiY);

    void drawText(const CString& text, const CRect& rect, UINT format, const CSize& extent) override;

private:
    struct Realised;
    struct FontEntry;
    // Sets the painter's pen from the selected one when it changed.
    void applyPen();
    // The points in device pixels.
    QPolygonF devicePolygon(const CPoint* points, int count) const;
    // Rectangle and Ellipse: the box outlined with the pen, filled with the brush.
    bool drawShape(int x1, int y1, int x2, int y2, bool ellipse);
    // The realised selected font, made on first need.
    const FontEntry& currentFont() const;

    // Starts the painter on the selected bitmap's pixels (memory contexts).
    void paintOnBitmap();

    std::unique_ptr<Realised> m_realised;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::QtDC;
#endif
