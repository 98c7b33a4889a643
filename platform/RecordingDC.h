#pragma once

#include <string>
#include <vector>

#include "platform/CDC.h"

// One call made on a RecordingDC: its name, its integer arguments in order
// and its text, with the context's state in force when it was made.
struct RecordedCall {
    // "SetMapMode", "SetViewportOrg", "SetWindowOrg", "SetBkColor",
    // "SetBkMode", "SetTextColor", "SelectPen", "SelectBrush", "SelectFont",
    // "Polyline", "Rectangle", "Ellipse" or "DrawText".
    std::string name;
    // SetMapMode: mode. Origins: x, y. Colours and modes: the value.
    // SelectPen: style, width, colour. SelectBrush: style, colour.
    // SelectFont: lfHeight, lfWidth. Polyline: x, y of each point.
    // Rectangle, Ellipse: x1, y1, x2, y2. DrawText: left, top, right,
    // bottom of the rectangle passed in, then the format.
    std::vector<long> args;
    // DrawText's text; empty for the others.
    CString text;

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
class RecordingDC : public CDC {
public:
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

    bool Polyline(const CPoint* points, int count) override;
    bool Rectangle(int x1, int y1, int x2, int y2) override;
    bool Ellipse(int x1, int y1, int x2, int y2) override;
    int DrawText(const CString& text, CRect* rect, UINT format) override;
    CSize GetTextExtent(const CString& text) const override;

    // Every call so far, in order.
    const std::vector<RecordedCall>& calls() const { return m_calls; }
    // The calls of one name, in order.
    std::vector<RecordedCall> callsNamed(const std::string& name) const;
    int count(const std::string& name) const;
    // The texts of the DrawText calls without DT_CALCRECT, in order.
    std::vector<std::string> drawnTexts() const;
    void clear() { m_calls.clear(); }

protected:
    void drawText(const CString&, const CRect&, UINT, const CSize&) override {}

private:
    RecordedCall& record(const char* name, std::vector<long> args);

    bool m_metafile;
    int m_pixelsPerInch;
    std::vector<RecordedCall> m_calls;
};
