#include "platform/RecordingDC.h"

#include <cstdlib>

RecordingDC::RecordingDC(bool metafile, int pixelsPerInch) : m_metafile(metafile), m_pixelsPerInch(pixelsPerInch) {}

int RecordingDC::GetDeviceCaps(int index) const
{
    return index == LOGPIXELSX || index == LOGPIXELSY ? m_pixelsPerInch : 0;
}

RecordedCall& RecordingDC::record(const char* name, std::vector<long> args)
{
    RecordedCall call;
    call.name = name;
    call.args = std::move(args);
    GetCurrentFont().GetObject(sizeof call.font, &call.font);
    GetCurrentPen().GetLogPen(&call.pen);
    GetCurrentBrush().GetLogBrush(&call.brush);
    call.textColor = GetTextColor();
    call.bkColor = GetBkColor();
    call.bkMode = GetBkMode();
    call.mapMode = GetMapMode();
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

int RecordingDC::SetMapMode(int mode)
{
    record("SetMapMode", {mode});
    return CDC::SetMapMode(mode);
}

CPoint RecordingDC::SetViewportOrg(int x, int y)
{
    record("SetViewportOrg", {x, y});
    return CDC::SetViewportOrg(x, y);
}

CPoint RecordingDC::SetWindowOrg(int x, int y)
{
    record("SetWindowOrg", {x, y});
    return CDC::SetWindowOrg(x, y);
}

COLORREF RecordingDC::SetBkColor(COLORREF color)
{
    record("SetBkColor", {static_cast<long>(color)});
    return CDC::SetBkColor(color);
}

int RecordingDC::SetBkMode(int mode)
{
    record("SetBkMode", {mode});
    return CDC::SetBkMode(mode);
}

COLORREF RecordingDC::SetTextColor(COLORREF color)
{
    record("SetTextColor", {static_cast<long>(color)});
    return CDC::SetTextColor(color);
}

CPen RecordingDC::SelectObject(const CPen& pen)
{
    LOGPEN description;
    pen.GetLogPen(&description);
    record("SelectPen", {static_cast<long>(description.lopnStyle), description.lopnWidth.x,
                         static_cast<long>(description.lopnColor)});
    return CDC::SelectObject(pen);
}

CBrush RecordingDC::SelectObject(const CBrush& brush)
{
    LOGBRUSH description;
    brush.GetLogBrush(&description);
    record("SelectBrush", {static_cast<long>(description.lbStyle), static_cast<long>(description.lbColor)});
    return CDC::SelectObject(brush);
}

CFont RecordingDC::SelectObject(const CFont& font)
{
    LOGFONTA description;
    font.GetObject(sizeof description, &description);
    record("SelectFont", {description.lfHeight, description.lfWidth});
    return CDC::SelectObject(font);
}

bool RecordingDC::Polyline(const CPoint* points, int count)
{
    std::vector<long> args;
    for (int i = 0; points != nullptr && i < count; ++i) {
        args.push_back(points[i].x);
        args.push_back(points[i].y);
    }
    record("Polyline", std::move(args));
    return points != nullptr && count >= 2;
}

bool RecordingDC::Rectangle(int x1, int y1, int x2, int y2)
{
    record("Rectangle", {x1, y1, x2, y2});
    return true;
}

bool RecordingDC::Ellipse(int x1, int y1, int x2, int y2)
{
    record("Ellipse", {x1, y1, x2, y2});
    return true;
}

int RecordingDC::DrawText(const CString& text, CRect* rect, UINT format)
{
    std::vector<long> args;
    if (rect != nullptr) {
        args = {rect->left, rect->top, rect->right, rect->bottom};
    }
    args.push_back(static_cast<long>(format));
    record("DrawText", std::move(args)).text = text;
    return CDC::DrawText(text, rect, format);
}

CSize RecordingDC::GetTextExtent(const CString& text) const
{
    LOGFONTA font;
    GetCurrentFont().GetObject(sizeof font, &font);
    long longest = 0;
    long lines = 1;
    long current = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            current = 0;
        } else if (++current > longest) {
            longest = current;
        }
    }
    const long advance = std::labs(static_cast<long>(font.lfWidth));
    const long height = std::labs(static_cast<long>(font.lfHeight));
    return CSize(static_cast<LONG>(longest * advance), static_cast<LONG>(lines * height));
}

std::vector<RecordedCall> RecordingDC::callsNamed(const std::string& name) const
{
    std::vector<RecordedCall> result;
    for (const RecordedCall& call : m_calls) {
        if (call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

int RecordingDC::count(const std::string& name) const
{
    int n = 0;
    for (const RecordedCall& call : m_calls) {
        n += call.name == name ? 1 : 0;
    }
    return n;
}

std::vector<std::string> RecordingDC::drawnTexts() const
{
    std::vector<std::string> texts;
    for (const RecordedCall& call : m_calls) {
        if (call.name == "DrawText" && !(call.args.back() & DT_CALCRECT)) {
            texts.push_back(call.text.str());
        }
    }
    return texts;
}
