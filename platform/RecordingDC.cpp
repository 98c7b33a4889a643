// SPDX-License-Identifier: BSD-3-Clause
#include "platform/RecordingDC.h"

#include <cstdlib>

namespace kelvane {

// Logs drawing calls, each with a snapshot of the drawing state, in a log shared by a context and
// the memory contexts created from it. Setters and selections record first and then call CDC, so
// an entry shows the state before its own change: SetTextColor has the new colour in args and the
// old one in textColor. Shapes and fills are only logged, with nothing passed on to CDC. The query
// methods at the end scan the whole shared log, so they also see calls made on related contexts.
RecordingDC::RecordingDC(bool metafile, int pixelsPerInch)
    : m_metafile(metafile), m_pixelsPerInch(pixelsPerInch), m_log(std::make_shared<Log>())
{
}

RecordingDC::RecordingDC(std::shared_ptr<Log> log, int context, int pixelsPerInch)
    : m_metafile(false), m_pixelsPerInch(pixelsPerInch), m_log(std::move(log)), m_context(context)
{
}

int RecordingDC::GetDeviceCaps(int index) const
{
    return index == LOGPIXELSX || index == LOGPIXELSY ? m_pixelsPerInch : 0;
}

// The returned reference points into the log's vector, so use it before the next record call,
// which may reallocate.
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
    call.context = m_context;
    m_log->calls.push_back(std::move(call));
    return m_log->calls.back();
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
    // Without a created pen GetLogPen writes nothing, so the LOGPEN defaults are logged: solid,
    // width 0, colour 0.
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

CBitmap RecordingDC::SelectObject(const CBitmap& bitmap)
{
    BITMAP info;
    bitmap.GetBitmap(&info);
    record("SelectBitmap", {info.bmWidth, info.bmHeight});
    return CDC::SelectObject(bitmap);
}

std::unique_ptr<CDC> RecordingDC::CreateCompatibleDC()
{
    // A simulated failure logs 0 and uses up no context number.
    if (m_log->failMemory) {
        record("CreateCompatibleDC", {0});
        return nullptr;
    }
    // The number is taken before recording, so the creator's CreateCompatibleDC entry carries the
    // same number that the new context puts in its own entries.
    const int number = ++m_log->contexts;
    record("CreateCompatibleDC", {number});
    return std::unique_ptr<CDC>(new RecordingDC(m_log, number, m_pixelsPerInch));
}

bool RecordingDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    // dynamic_cast yields null for a null source or another kind of CDC; both are logged as
    // context -1.
    const auto* recorder = dynamic_cast<const RecordingDC*>(source);
    record("BitBlt", {x, y, width, height, recorder != nullptr ? recorder->m_context : -1, xSource, ySource,
                      static_cast<long>(rop)});
    return CDC::BitBlt(x, y, width, height, source, xSource, ySource, rop);
}

int RecordingDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    record("IntersectClipRect", {x1, y1, x2, y2});
    return CDC::IntersectClipRect(x1, y1, x2, y2);
}

CPoint RecordingDC::SetBrushOrg(int x, int y)
{
    record("SetBrushOrg", {x, y});
    return CDC::SetBrushOrg(x, y);
}

void RecordingDC::FillRect(const CRect* rect, const CBrush* brush)
{
    LOGBRUSH description;
    if (brush != nullptr) {
        brush->GetLogBrush(&description);
    }
    std::vector<long> args;
    // A null rect logs no coordinates, leaving the colour as the sole argument, so args holds one
    // or five values.
    if (rect != nullptr) {
        args = {rect->left, rect->top, rect->right, rect->bottom};
    }
    args.push_back(static_cast<long>(description.lbColor));
    record("FillRect", std::move(args));
}

CPoint RecordingDC::MoveTo(int x, int y)
{
    record("MoveTo", {x, y});
    return CDC::MoveTo(x, y);
}

bool RecordingDC::LineTo(int x, int y)
{
    // Recorded as itself, not as the two-point Polyline the base draws.
    record("LineTo", {x, y});
    // The qualified call bypasses the recording override of MoveTo, so no extra MoveTo entry
    // appears.
    CDC::MoveTo(x, y);
    return true;
}

namespace {

// Flattens points to x, y pairs: (1, 2), (3, 4) becomes 1, 2, 3, 4. A null array or a count of 0
// or less gives an empty list.
std::vector<long> pointArguments(const CPoint* points, int count)
{
    std::vector<long> args;
    for (int i = 0; points != nullptr && i < count; ++i) {
        args.push_back(points[i].x);
        args.push_back(points[i].y);
    }
    return args;
}

}  // namespace

bool RecordingDC::Polyline(const CPoint* points, int count)
{
    record("Polyline", pointArguments(points, count));
    return points != nullptr && count >= 2;
}

bool RecordingDC::Polygon(const CPoint* points, int count)
{
    record("Polygon", pointArguments(points, count));
    return points != nullptr && count >= 3;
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

// Measures by arithmetic alone: the longest line's byte count times |lfWidth|, by the line count
// times |lfHeight|. With width 6 and height -12, "ab\ncde" gives 3 * 6 = 18 by 2 * 12 = 24. Empty
// text still counts as one line, and a trailing newline adds another.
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

// Returns copies, so the result stays valid while more calls are recorded.
std::vector<RecordedCall> RecordingDC::callsNamed(const std::string& name) const
{
    std::vector<RecordedCall> result;
    for (const RecordedCall& call : m_log->calls) {
        if (call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

int RecordingDC::count(const std::string& name) const
{
    int n = 0;
    for (const RecordedCall& call : m_log->calls) {
        n += call.name == name ? 1 : 0;
    }
    return n;
}

std::vector<std::string> RecordingDC::drawnTexts() const
{
    std::vector<std::string> texts;
    for (const RecordedCall& call : m_log->calls) {
        // The name test comes first because a Polygon without points has empty args, where back()
        // is undefined. DrawText appends format last, with or without a rect, so back() is the
        // format; DT_CALCRECT marks calls that only measure.
        if (call.name == "DrawText" && !(call.args.back() & DT_CALCRECT)) {
            texts.push_back(call.text.str());
        }
    }
    return texts;
}

}  // namespace kelvane
