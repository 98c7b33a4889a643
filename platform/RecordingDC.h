// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Api.h"
#include "platform/CDC.h"

namespace kelvane {

// One call made on a RecordingDC: its name, its integer arguments in order
// and its text, with the context's state in force when it was made.
struct RecordedCall {
    // "SetMapMode", "SetViewportOrg", "SetWindowOrg", "SetBkColor",
    // "SetBkMode", "SetTextColor", "SelectPen", "SelectBrush", "SelectFont",
    // "SelectBitmap", "CreateCompatibleDC", "IntersectClipRect",
    // "SetBrushOrg", "FillRect", "MoveTo", "LineTo", "BitBlt", "Polyline",
    // "Polygon", "Rectangle", "Ellipse" or "DrawText".
    std::string name;
    // SetMapMode: mode. Origins: x, y. Colours and modes: the value.
    // SelectPen: style, width, colour. SelectBrush: style, colour.
    // SelectFont: lfHeight, lfWidth. Polyline, Polygon: x, y of each point.
    // Rectangle, Ellipse: x1, y1, x2, y2. DrawText: left, top, right,
    // bottom of the rectangle passed in, then the format. SelectBitmap:
    // width, height. CreateCompatibleDC: the number of the new context.
    // IntersectClipRect, FillRect: the four edges (FillRect then the brush
    // colour). SetBrushOrg, MoveTo, LineTo: x, y. BitBlt: x, y, width,
    // height, the source context's number, xSource, ySource, rop.
    std::vector<long> args;
    // Which context made the call: 0 for the recorder, n for the n-th memory
    // context made from it (they record into the recorder's list).
    int context = 0;
    // DrawText's text; empty for the others.
    CString text;

    // The context's selected objects, colours and modes at the call.
    LOGFONTA font;
    LOGPEN pen;
    LOGBRUSH brush;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    int mapMode = 0;
};

// A context that draws nothing and records every call that changes its
// state or draws, so tests can check a drawing exactly. Its text metrics are
// deterministic: each character advances by the font's |lfWidth| and a line
// is |lfHeight| high. As a metafile recorder (IsMetaFile true) it stands for
// a context whose mapping the drawing code must leave alone.
class KELVANE_API RecordingDC : public CDC {
public:
    // A recorder of pixelsPerInch (GetDeviceCaps), a metafile one with metafile.
    explicit RecordingDC(bool metafile = false, int pixelsPerInch = 96);

    bool IsMetaFile() const override { return m_metafile; }
    int GetDeviceCaps(int index) const override;

    int SetMapMode(int mode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint SetWindowOrg(int x, int y) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    COLORREF SetTextColor(COLORREF color) override;
    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    CFont SelectObject(const CFont& font) override;
    CBitmap SelectObject(const CBitmap& bitmap) override;
    std::unique_ptr<CDC> CreateCompatibleDC() override;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) override;
    int IntersectClipRect(int x1, int y1, int x2, int y2) override;
    CPoint SetBrushOrg(int x, int y) override;
    void FillRect(const CRect* rect, const CBrush* brush) override;
    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;

    bool Polyline(const CPoint* points, int count) override;
    bool Polygon(const CPoint* points, int count) override;
    bool Rectangle(int x1, int y1, int x2, int y2) override;
    bool Ellipse(int x1, int y1, int x2, int y2) override;
    int DrawText(const CString& text, CRect* rect, UINT format) override;
    CSize GetTextExtent(const CString& text) const override;

    // Every call so far, in order, memory contexts' calls included.
    const std::vector<RecordedCall>& calls() const { return m_log->calls; }
    // Fails CreateCompatibleDC from now on (to exercise direct drawing).
    void failMemoryContexts(bool fail) { m_log->failMemory = fail; }
    // This context's number in the log (0 for a recorder made directly).
    int contextNumber() const { return m_context; }
    // The calls of one name, in order.
    std::vector<RecordedCall> callsNamed(const std::string& name) const;
    int count(const std::string& name) const;
    // The texts of the DrawText calls without DT_CALCRECT, in order.
    std::vector<std::string> drawnTexts() const;
    // Forgets the calls recorded so far (those of its memory contexts too).
    void clear() { m_log->calls.clear(); }

protected:
    void drawText(const CString&, const CRect&, UINT, const CSize&) override {}

private:
    // The list a recorder and its memory contexts share.
    struct Log {
        std::vector<RecordedCall> calls;
        int contexts = 0;
        bool failMemory = false;
    };
    RecordingDC(std::shared_ptr<Log> log, int context, int pixelsPerInch);
    RecordedCall& record(const char* name, std::vector<long> args);

    bool m_metafile;
    int m_pixelsPerInch;
    std::shared_ptr<Log> m_log;
    int m_context = 0;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::RecordedCall;
using kelvane::RecordingDC;
#endif
