// SPDX-License-Identifier: BSD-3-Clause
#include "qt/QtDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "qt/QtText.h"

namespace kelvane {

namespace {

QColor toQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

Qt::PenStyle toPenStyle(UINT style)
{
    switch (style) {
    case PS_DASH:
        return Qt::DashLine;
    case PS_DOT:
        return Qt::DotLine;
    case PS_DASHDOT:
        return Qt::DashDotLine;
    case PS_DASHDOTDOT:
        return Qt::DashDotDotLine;
    case PS_NULL:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// The em size in device pixels of a font height in logical units: negative
// heights are em sizes, positive ones cell heights, 0 the default of a
// sixth of an inch.
double emPixels(LONG height, double pixelsPerUnit, double dpi, const QFont& face, QPaintDevice* device)
{
    if (height == 0) {
        return dpi / 6.0;
    }
    const double pixels = std::fabs(static_cast<double>(height)) * pixelsPerUnit;
    if (height < 0) {
        return pixels;
    }
    QFont probe(face);
    probe.setPointSizeF(100.0 * 72.0 / dpi);
    const double cell = QFontMetricsF(probe, device).height();
    return cell > 0.0 ? pixels * 100.0 / cell : pixels;
}

// The average character width that lfWidth is measured against: the
// frequency-weighted mean advance of the lowercase letters and the space,
// the classic definition of a face's average width. Faces report their own
// averages inconsistently (Liberation Sans 2 averages all its glyphs, 0.57
// em, where Arial's table says 0.44 em), while their advances agree, so the
// mean is taken from the advances.
double averageCharWidth(const QFontMetricsF& metrics)
{
    static const int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                     56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    double sum = 166.0 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i) {
        sum += kWeights[i] * metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + i)));
    }
    return sum / 1000.0;
}

// A font as a context selects it: the description and the scale and
// resolution it is drawn at, which together fix how Qt realises it.
struct FontKey {
    LOGFONTA description;
    double pixelsPerUnitX = 0.0;
    double pixelsPerUnitY = 0.0;
    int dpiX = 0;
    int dpiY = 0;

    bool operator==(const FontKey& other) const
    {
        const LOGFONTA& a = description;
        const LOGFONTA& b = other.description;
        return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
               a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
               std::equal(a.lfFaceName, a.lfFaceName + LF_FACESIZE, b.lfFaceName) &&
               pixelsPerUnitX == other.pixelsPerUnitX && pixelsPerUnitY == other.pixelsPerUnitY &&
               dpiX == other.dpiX && dpiY == other.dpiY;
    }
};

struct FontKeyHash {
    size_t operator()(const FontKey& key) const
    {
        const LOGFONTA& d = key.description;
        size_t hash = std::hash<LONG>()(d.lfHeight);
        const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
        mix(std::hash<LONG>()(d.lfWidth));
        mix(std::hash<LONG>()(d.lfWeight));
        mix(static_cast<size_t>(d.lfItalic) | static_cast<size_t>(d.lfUnderline) << 8 |
            static_cast<size_t>(d.lfStrikeOut) << 16);
        mix(std::hash<std::string_view>()(std::string_view(d.lfFaceName, strnlen(d.lfFaceName, LF_FACESIZE))));
        mix(std::hash<double>()(key.pixelsPerUnitX));
        mix(std::hash<double>()(key.pixelsPerUnitY));
        mix(std::hash<int>()(key.dpiX) ^ std::hash<int>()(key.dpiY) << 1);
        return hash;
    }
};

// What realising a font finds: the size and stretch Qt is asked for and the
// line metrics. They depend on the key alone, so any thread may reuse them.
struct FontMeasures {
    double pointSize = 0.0;
    // 0 leaves the face's own width.
    int stretch = 0;
    double ascent = 0.0;
    double lineHeight = 0.0;
};

// The measures of every font realised so far, for all threads, and the
// advances of the texts measured in it. Drawings at different scales select
// fonts of their own sizes, and measuring one takes a dozen queries of Qt's
// font database, which all hold its one process-wide lock: measured once
// here, a font costs other threads only its engine.
class SharedFontMeasures {
public:
    bool Find(const FontKey& key, FontMeasures& measures)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            return false;
        }
        measures = found->second.measures;
        return true;
    }

    void Add(const FontKey& key, const FontMeasures& measures)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Drawings at ever new sizes start afresh rather than grow it.
        if (m_fonts.size() >= kMostFonts) {
            m_fonts.clear();
        }
        m_fonts[key].measures = measures;
    }

    bool FindAdvance(const FontKey& key, const QString& text, double& advance)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            return false;
        }
        for (const auto& [measured, width] : found->second.advances) {
            if (measured == text) {
                advance = width;
                return true;
            }
        }
        return false;
    }

    void AddAdvance(const FontKey& key, const QString& text, double advance)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            return;
        }
        auto& advances = found->second.advances;
        if (advances.size() >= kMostTexts) {
            advances.clear();
        }
        advances.emplace_back(text, advance);
    }

    // Texts kept per font; labels repeat, so few are met.
    static constexpr size_t kMostTexts = 256;

private:
    struct Font {
        FontMeasures measures;
        std::vector<std::pair<QString, double>> advances;
    };
    static constexpr size_t kMostFonts = 1024;
    std::mutex m_mutex;
    std::unordered_map<FontKey, Font, FontKeyHash> m_fonts;
};

// The fonts a thread keeps realised. Each keeps its Qt engine alive, which
// Qt would otherwise drop and set up again through fontconfig.
constexpr size_t kMostFontsPerThread = 512;

SharedFontMeasures& sharedFontMeasures()
{
    static SharedFontMeasures s_measures;
    return s_measures;
}

// The face, weight and style of a description, at Qt's default size.
QFont describedFont(const LOGFONTA& description)
{
    QFont font(QString::fromLatin1(description.lfFaceName[0] != '\0' ? description.lfFaceName : "Arial"));
    font.setHintingPreference(QFont::PreferNoHinting);
    if (description.lfWeight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(description.lfWeight, 1, 1000)));
    }
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    return font;
}

// The size of the key's description, and the stretch that gives it its
// average character width, measured on device; unstretched is the face at
// that size, which the width was measured with.
FontMeasures measure(const FontKey& key, QPaintDevice* device, QFont& unstretched)
{
    const LOGFONTA& description = key.description;
    QFont font = describedFont(description);
    FontMeasures measures;
    const double em = emPixels(description.lfHeight, key.pixelsPerUnitY, key.dpiY, font, device);
    measures.pointSize = std::max(em, 0.01) * 72.0 / key.dpiY;
    font.setPointSizeF(measures.pointSize);
    unstretched = font;
    if (description.lfWidth != 0) {
        const double average = averageCharWidth(QFontMetricsF(font, device));
        const double wanted = std::fabs(static_cast<double>(description.lfWidth)) * key.pixelsPerUnitX;
        if (average > 0.0) {
            measures.stretch = std::clamp(static_cast<int>(std::lround(100.0 * wanted / average)), 1, 4000);
            font.setStretch(measures.stretch);
        }
    }
    const QFontMetricsF metrics(font, device);
    measures.ascent = metrics.ascent();
    measures.lineHeight = metrics.height();
    return measures;
}

}  // namespace

// A font realised on this thread, and the advances of the texts it met so
// far, found here without a lock. The copies of an entry share the advances
// and all live on one thread.
struct QtDC::FontEntry {
    FontKey key;
    FontMeasures measures;
    QFont font;
    // The face unstretched at this size, where this thread measured the
    // font: kept, its engine serves the measuring of other widths at the
    // same size, which would otherwise set it up again.
    QFont unstretched;
    QFontMetricsF metrics{QFont()};
    std::shared_ptr<std::vector<std::pair<QString, double>>> advances;

    double Advance(const QString& line) const;
};

double QtDC::FontEntry::Advance(const QString& line) const
{
    for (const auto& [text, advance] : *advances) {
        if (text == line) {
            return advance;
        }
    }
    double advance = 0.0;
    if (!sharedFontMeasures().FindAdvance(key, line, advance)) {
        advance = metrics.horizontalAdvance(line);
        sharedFontMeasures().AddAdvance(key, line, advance);
    }
    if (advances->size() >= SharedFontMeasures::kMostTexts) {
        advances->clear();
    }
    advances->emplace_back(line, advance);
    return advance;
}

// The painter and what of the context's state is realised for it.
struct QtDC::Realised {
    // A memory context's surface: the selected bitmap's pixels. Declared
    // before the painter, which must end before the surface goes.
    QImage surface;
    bool memory = false;
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;
    QPaintDevice* device = nullptr;
    int dpiX = 96;
    int dpiY = 96;
    QPen pen;
    bool penDirty = true;
    // The selected font as realised, valid while fontRealised.
    FontEntry font;
    bool fontRealised = false;
    // The font last given to the painter, valid while painterFontSet:
    // setting it again would make Qt look its engine up again, under the
    // font lock all threads share.
    FontKey painterFont;
    bool painterFontSet = false;
};

QtDC::QtDC(QPaintDevice* device) : m_realised(std::make_unique<Realised>())
{
    m_realised->ownPainter = std::make_unique<QPainter>();
    if (device != nullptr && m_realised->ownPainter->begin(device)) {
        m_realised->painter = m_realised->ownPainter.get();
        m_realised->device = device;
        m_realised->dpiX = device->logicalDpiX();
        m_realised->dpiY = device->logicalDpiY();
        m_realised->painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    }
}

QtDC::QtDC(QPainter* painter) : m_realised(std::make_unique<Realised>())
{
    if (painter != nullptr && painter->isActive()) {
        painter->save();
        m_realised->painter = painter;
        m_realised->device = painter->device();
        m_realised->dpiX = m_realised->device->logicalDpiX();
        m_realised->dpiY = m_realised->device->logicalDpiY();
    }
}

QtDC::QtDC(QPainter* painter, int dpiX, int dpiY) : m_realised(std::make_unique<Realised>())
{
    m_realised->dpiX = dpiX;
    m_realised->dpiY = dpiY;
    if (painter != nullptr && painter->isActive()) {
        painter->save();
        m_realised->painter = painter;
        m_realised->device = painter->device();
    } else {
        m_realised->memory = true;
    }
}

QtDC::~QtDC()
{
    if (m_realised->painter != nullptr && m_realised->ownPainter == nullptr) {
        m_realised->painter->restore();
    }
}

std::unique_ptr<CDC> QtDC::CreateCompatibleDC()
{
    return std::unique_ptr<CDC>(new QtDC(nullptr, m_realised->dpiX, m_realised->dpiY));
}

CBitmap QtDC::SelectObject(const CBitmap& bitmap)
{
    CBitmap previous = CDC::SelectObject(bitmap);
    if (m_realised->memory && bitmap.IsCreated()) {
        paintOnBitmap();
    }
    return previous;
}

void QtDC::paintOnBitmap()
{
    Realised& r = *m_realised;
    r.ownPainter.reset();
    r.painter = nullptr;
    const BitmapData* data = GetCurrentBitmap().GetHandle();
    r.surface = QImage(reinterpret_cast<uchar*>(data->pixels.get()), data->width, data->height, data->width * 4,
                       QImage::Format_RGB32);
    // Fonts measure by the surface's resolution: that of the context this
    // one is compatible with.
    constexpr double kInchesPerMetre = 1.0 / 0.0254;
    r.surface.setDotsPerMeterX(static_cast<int>(std::lround(r.dpiX * kInchesPerMetre)));
    r.surface.setDotsPerMeterY(static_cast<int>(std::lround(r.dpiY * kInchesPerMetre)));
    r.ownPainter = std::make_unique<QPainter>();
    if (!r.ownPainter->begin(&r.surface)) {
        r.ownPainter.reset();
        return;
    }
    r.painter = r.ownPainter.get();
    r.device = &r.surface;
    r.painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    r.painter->setBrushOrigin(GetBrushOrg().x, GetBrushOrg().y);
    if (const CRect* clip = deviceClip()) {
        r.painter->setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
    }
    r.penDirty = true;
    r.fontRealised = false;
    r.painterFontSet = false;
}

bool QtDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    QPainter* painter = m_realised->painter;
    if (painter == nullptr || !CDC::BitBlt(x, y, width, height, source, xSource, ySource, rop)) {
        return false;
    }
    const BitmapData* data = source->GetCurrentBitmap().GetHandle();
    const QImage image(reinterpret_cast<const uchar*>(data->pixels.get()), data->width, data->height, data->width * 4,
                       QImage::Format_RGB32);
    CPoint from[2] = {CPoint(xSource, ySource), CPoint(xSource + width, ySource + height)};
    source->LPtoDP(from, 2);
    const QRectF sourceBox = QRectF(QPointF(from[0].x, from[0].y), QPointF(from[1].x, from[1].y)).normalized();
    const QRectF target =
        QRectF(QPointF(toDeviceX(x), toDeviceY(y)), QPointF(toDeviceX(x + width), toDeviceY(y + height))).normalized();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(target, image, sourceBox);
    painter->restore();
    return true;
}

int QtDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    const int result = CDC::IntersectClipRect(x1, y1, x2, y2);
    if (m_realised->painter != nullptr) {
        const CRect* clip = deviceClip();
        const QRect box(clip->left, clip->top, clip->Width(), clip->Height());
        m_realised->painter->setClipRect(box, Qt::IntersectClip);
    }
    return result;
}

CPoint QtDC::SetBrushOrg(int x, int y)
{
    if (m_realised->painter != nullptr) {
        m_realised->painter->setBrushOrigin(x, y);
    }
    return CDC::SetBrushOrg(x, y);
}

void QtDC::FillRect(const CRect* rect, const CBrush* brush)
{
    LOGBRUSH description;
    if (m_realised->painter == nullptr || rect == nullptr || brush == nullptr || !brush->GetLogBrush(&description) ||
        description.lbStyle == BS_NULL) {
        return;
    }
    const QRectF box = QRectF(QPointF(toDeviceX(rect->left), toDeviceY(rect->top)),
                              QPointF(toDeviceX(rect->right), toDeviceY(rect->bottom)))
                           .normalized();
    m_realised->painter->fillRect(box, toQColor(description.lbColor));
}

bool QtDC::IsValid() const
{
    return m_realised->painter != nullptr;
}

CRect QtDC::SurfaceRect() const
{
    const QPaintDevice* device = m_realised->device;
    CRect surface(0, 0, device != nullptr ? device->width() : 0, device != nullptr ? device->height() : 0);
    DPtoLP(&surface);
    return surface;
}

int QtDC::GetDeviceCaps(int index) const
{
    if (index == LOGPIXELSX) {
        return m_realised->dpiX;
    }
    return index == LOGPIXELSY ? m_realised->dpiY : 0;
}

int QtDC::SetMapMode(int mode)
{
    m_realised->penDirty = true;
    m_realised->fontRealised = false;
    return CDC::SetMapMode(mode);
}

CPen QtDC::SelectObject(const CPen& pen)
{
    m_realised->penDirty = true;
    return CDC::SelectObject(pen);
}

CBrush QtDC::SelectObject(const CBrush& brush)
{
    return CDC::SelectObject(brush);
}

CFont QtDC::SelectObject(const CFont& font)
{
    m_realised->fontRealised = false;
    return CDC::SelectObject(font);
}

void QtDC::applyPen()
{
    if (!m_realised->penDirty) {
        return;
    }
    LOGPEN description;
    GetCurrentPen().GetLogPen(&description);
    QPen pen(toQColor(description.lopnColor));
    pen.setStyle(toPenStyle(description.lopnStyle));
    const double width = std::max(1.0, description.lopnWidth.x * std::fabs(deviceScaleX()));
    pen.setWidthF(width);
    pen.setCapStyle(width > 1.5 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_realised->painter->setPen(pen);
    m_realised->penDirty = false;
}

const QtDC::FontEntry& QtDC::currentFont() const
{
    Realised& r = *m_realised;
    if (r.fontRealised) {
        return r.font;
    }
    FontKey key;
    GetCurrentFont().GetObject(sizeof key.description, &key.description);
    key.pixelsPerUnitX = std::fabs(deviceScaleX());
    key.pixelsPerUnitY = std::fabs(deviceScaleY());
    key.dpiX = r.dpiX;
    key.dpiY = r.dpiY;
    // Every drawing asks for the same two fonts, so those realised are kept
    // per thread (Qt fonts belong to the thread that uses them).
    thread_local std::unordered_map<FontKey, FontEntry, FontKeyHash> cache;
    const auto found = cache.find(key);
    if (found != cache.end()) {
        r.font = found->second;
        r.fontRealised = true;
        return r.font;
    }

    FontEntry entry;
    entry.key = key;
    if (!sharedFontMeasures().Find(key, entry.measures)) {
        entry.measures = measure(key, r.device, entry.unstretched);
        sharedFontMeasures().Add(key, entry.measures);
    }
    entry.font = describedFont(key.description);
    entry.font.setPointSizeF(entry.measures.pointSize);
    if (entry.measures.stretch != 0) {
        entry.font.setStretch(entry.measures.stretch);
    }
    entry.metrics = QFontMetricsF(entry.font, r.device);
    entry.advances = std::make_shared<std::vector<std::pair<QString, double>>>();
    if (cache.size() >= kMostFontsPerThread) {
        cache.clear();
    }
    r.font = cache.emplace(key, std::move(entry)).first->second;
    r.fontRealised = true;
    return r.font;
}

QPolygonF QtDC::devicePolygon(const CPoint* points, int count) const
{
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon.append(QPointF(toDeviceX(points[i].x), toDeviceY(points[i].y)));
    }
    return polygon;
}

bool QtDC::Polyline(const CPoint* points, int count)
{
    if (m_realised->painter == nullptr || points == nullptr || count < 2) {
        return false;
    }
    applyPen();
    if (count == 2) {
        m_realised->painter->drawLine(QPointF(toDeviceX(points[0].x), toDeviceY(points[0].y)),
                                      QPointF(toDeviceX(points[1].x), toDeviceY(points[1].y)));
        return true;
    }
    m_realised->painter->drawPolyline(devicePolygon(points, count));
    return true;
}

namespace {

// The brush of a context's selected brush description.
QBrush toQBrush(const CBrush& brush)
{
    LOGBRUSH description;
    brush.GetLogBrush(&description);
    if (description.lbStyle == BS_NULL) {
        return QBrush(Qt::NoBrush);
    }
    return QBrush(toQColor(description.lbColor));
}

}  // namespace

bool QtDC::Polygon(const CPoint* points, int count)
{
    QPainter* painter = m_realised->painter;
    if (painter == nullptr || points == nullptr || count < 3) {
        return false;
    }
    applyPen();
    painter->setBrush(toQBrush(GetCurrentBrush()));
    painter->drawPolygon(devicePolygon(points, count), Qt::WindingFill);
    return true;
}

bool QtDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return drawShape(x1, y1, x2, y2, false);
}

bool QtDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return drawShape(x1, y1, x2, y2, true);
}

bool QtDC::drawShape(int x1, int y1, int x2, int y2, bool ellipse)
{
    QPainter* painter = m_realised->painter;
    if (painter == nullptr) {
        return false;
    }
    applyPen();
    painter->setBrush(toQBrush(GetCurrentBrush()));
    const QRectF box = QRectF(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2))).normalized();
    if (ellipse) {
        painter->drawEllipse(box);
    } else {
        painter->drawRect(box);
    }
    return true;
}

namespace {

// Width of the widest line and the line count of a text.
struct TextBlock {
    QStringList lines;
    double width = 0.0;
};

template <class Font>
TextBlock layOut(const CString& text, const Font& font)
{
    TextBlock block;
    block.lines = toQString(text).split(QLatin1Char('\n'));
    for (const QString& line : block.lines) {
        block.width = std::max(block.width, font.Advance(line));
    }
    return block;
}

}  // namespace

CSize QtDC::GetTextExtent(const CString& text) const
{
    if (m_realised->painter == nullptr) {
        return CSize();
    }
    const FontEntry& font = currentFont();
    const TextBlock block = layOut(text, font);
    const double height = font.measures.lineHeight * block.lines.size();
    return CSize(static_cast<LONG>(std::lround(block.width / std::fabs(deviceScaleX()))),
                 static_cast<LONG>(std::lround(height / std::fabs(deviceScaleY()))));
}

// The cell starts at the box's top-left corner in device space; it is
// clipped only when it reaches outside the box, which for labels (boxes to
// the drawing's edge) is rare, so most texts skip the painter's save.
void QtDC::drawText(const CString& text, const CRect& rect, UINT format, const CSize&)
{
    QPainter* painter = m_realised->painter;
    if (painter == nullptr) {
        return;
    }
    const FontEntry& font = currentFont();
    const TextBlock block = layOut(text, font);
    const double lineHeight = font.measures.lineHeight;
    const double height = lineHeight * block.lines.size();
    const QRectF box(QPointF(toDeviceX(rect.left), toDeviceY(rect.top)), QPointF(toDeviceX(rect.right), toDeviceY(rect.bottom)));
    double x = box.left();
    double y = box.top();
    if (format & DT_CENTER) {
        x = box.center().x() - block.width / 2;
    } else if (format & DT_RIGHT) {
        x = box.right() - block.width;
    }
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            y = box.center().y() - height / 2;
        } else if (format & DT_BOTTOM) {
            y = box.bottom() - height;
        }
    }
    const QRectF cell(x, y, block.width, height);
    const bool clip = !(format & DT_NOCLIP) && !box.contains(cell);
    if (clip) {
        if (box.width() <= 0.0 || box.height() <= 0.0) {
            return;
        }
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    if (GetBkMode() == OPAQUE) {
        painter->fillRect(cell, toQColor(GetBkColor()));
    }
    Realised& r = *m_realised;
    if (!r.painterFontSet || !(r.painterFont == font.key)) {
        painter->setFont(font.font);
        r.painterFont = font.key;
        // A restore below takes the painter back to the font before.
        r.painterFontSet = !clip;
    }
    painter->setPen(toQColor(GetTextColor()));
    m_realised->penDirty = true;
    for (int i = 0; i < block.lines.size(); ++i) {
        painter->drawText(QPointF(x, y + font.measures.ascent + i * lineHeight), block.lines[i]);
    }
    if (clip) {
        painter->restore();
    }
}

}  // namespace kelvane
