// SPDX-License-Identifier: BSD-3-Clause
#include "qt/DialogBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "qt/CWnd.h"
#include "qt/QtText.h"
#include "qt/ReportList.h"
#include "qt/UpDownWidget.h"

namespace kelvane {

namespace {

constexpr const char* kControlId = DialogBuilder::kControlId;
constexpr const char* kAutoRadio = "kelvaneAutoRadio";

int mulDiv(int value, int multiplier, int divisor)
{
    const long long product = static_cast<long long>(value) * multiplier;
    return static_cast<int>(product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor));
}

// Sends a click of button to the nearest bound window above it. An
// automatic radio button first checks itself and unchecks its siblings:
// the stand-in keeps the exclusivity, since Qt's own ignores unchecking.
void sendClick(QAbstractButton* button)
{
    if (button->property(kAutoRadio).toBool()) {
        const auto siblings = button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        for (QAbstractButton* sibling : siblings) {
            if (sibling != button && sibling->property(kAutoRadio).toBool()) {
                sibling->setChecked(false);
            }
        }
        button->setChecked(true);
    }
    const int id = button->property(kControlId).toInt();
    for (QWidget* widget = button->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (CWnd* parent = CWnd::FromHandlePermanent(widget)) {
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED),
                                reinterpret_cast<LPARAM>(button));
            return;
        }
    }
}

QWidget* makeButton(const DialogItemTemplate& item, QWidget* parent)
{
    const DWORD type = item.style & BS_TYPEMASK;
    QAbstractButton* button = nullptr;
    if (type == BS_AUTOCHECKBOX) {
        button = new QCheckBox(toQString(item.text), parent);
    } else if (type == BS_AUTORADIOBUTTON && !(item.style & BS_PUSHLIKE)) {
        button = new QRadioButton(toQString(item.text), parent);
        button->setProperty(kAutoRadio, true);
    } else {
        auto* push = new QPushButton(toQString(item.text), parent);
        // Enter presses the push button that has the focus, and the
        // default one only when no other has it; a push-like radio
        // button is no push button and leaves Enter to the default.
        push->setAutoDefault(type != BS_AUTORADIOBUTTON);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        if (type == BS_AUTORADIOBUTTON) {
            push->setCheckable(true);
            push->setProperty(kAutoRadio, true);
        }
        button = push;
    }
    button->setAutoExclusive(false);
    button->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { sendClick(button); });
    return button;
}

QWidget* makeStatic(const DialogItemTemplate& item, QWidget* parent)
{
    auto* label = new QLabel(toQString(item.text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (item.style & (SS_SUNKEN | WS_BORDER)) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

QWidget* makeEdit(const DialogItemTemplate& item, QWidget* parent)
{
    auto* edit = new QLineEdit(toQString(item.text), parent);
    edit->setReadOnly((item.style & ES_READONLY) != 0);
    edit->setFrame((item.style & WS_BORDER) != 0);
    return edit;
}

QWidget* makeList(const DialogItemTemplate&, QWidget* parent)
{
    auto* list = new ReportList(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(0);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection stays as visible when the list loses the focus.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    return list;
}

QWidget* makeFrame(const DialogItemTemplate&, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return frame;
}

// Controls that only show or frame: static texts and frames without
// SS_NOTIFY let the mouse through to what lies under them.
bool transparentToMouse(const DialogItemTemplate& item)
{
    return item.kind == ControlClass::TabControl || (item.kind == ControlClass::Static && !(item.style & SS_NOTIFY));
}

// Keeps a template's controls placed as its window grows past the template
// size: a control that spans more than half the window in a direction (the
// canvas, the frame, a wide text) grows with it in that direction; any
// other keeps its distance to the nearer edge. At the template size every
// control stands where the template puts it.
class TemplateLayout : public QObject {
public:
    TemplateLayout(QWidget* window, QSize templateSize) : QObject(window), m_size(templateSize)
    {
        window->installEventFilter(this);
    }

    void add(QWidget* control) { m_controls.push_back({control, control->geometry()}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == parent()) {
            place(static_cast<QWidget*>(watched)->size());
        }
        return false;
    }

private:
    struct Placed {
        QWidget* widget;
        QRect home;
    };

    // Where a control's span [start, start + length) of a window side goes
    // when the side grows by extra.
    static void follow(int side, int extra, int& start, int& length)
    {
        if (2 * length > side) {
            length += extra;
        } else if (2 * start + length > side) {
            start += extra;
        }
    }

    void place(QSize now)
    {
        const int extraX = std::max(0, now.width() - m_size.width());
        const int extraY = std::max(0, now.height() - m_size.height());
        for (const Placed& control : m_controls) {
            int x = control.home.x();
            int y = control.home.y();
            int width = control.home.width();
            int height = control.home.height();
            follow(m_size.width(), extraX, x, width);
            follow(m_size.height(), extraY, y, height);
            control.widget->setGeometry(x, y, width, height);
        }
    }

    QSize m_size;
    std::vector<Placed> m_controls;
};

}  // namespace

DialogBuilder::DialogBuilder(const DialogTemplate& dialog) : m_template(dialog), m_font(faceFor(dialog.fontFace))
{
    // A template font's points become whole pixels, as the dialog units the
    // template was laid out in were measured.
    const int points = dialog.pointSize > 0 ? dialog.pointSize : 8;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = std::max(1, (QFontMetrics(m_font).horizontalAdvance(alphabet) / 26 + 1) / 2);
    // A character cell is the ascent and the descent, each rounded up.
    const QFontMetricsF exact(m_font);
    m_baseY = std::max(1, static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent())));
    // The templates were laid out in a face whose letters average one
    // horizontal base unit; the realised face may run up to half a pixel
    // wider per letter, enough to push a text its box holds in two lines onto
    // a third. Its width is matched to the base unit, which stays the same.
    const double natural = exact.horizontalAdvance(alphabet);
    if (natural > 0) {
        const double stretch = 100.0 * alphabet.size() * m_baseX / natural;
        m_font.setStretch(static_cast<int>(std::lround(std::clamp(stretch, 1.0, 4000.0))));
    }
}

QString DialogBuilder::faceFor(const CString& face)
{
    if (face == "MS Sans Serif" || face == "MS Shell Dlg" || face.IsEmpty()) {
        return QStringLiteral("Liberation Sans");
    }
    return toQString(face);
}

CRect DialogBuilder::toPixels(const CRect& units, int baseX, int baseY)
{
    return CRect(mulDiv(units.left, baseX, 4), mulDiv(units.top, baseY, 8), mulDiv(units.right, baseX, 4),
                 mulDiv(units.bottom, baseY, 8));
}

QSize DialogBuilder::clientSize() const
{
    const CRect pixels = toPixels(CRect(0, 0, m_template.cx, m_template.cy));
    return QSize(pixels.Width(), pixels.Height());
}

void DialogBuilder::buildControls(QWidget* parent) const
{
    std::vector<QWidget*> widgets;
    auto* layout = new TemplateLayout(parent, clientSize());
    for (const DialogItemTemplate& item : m_template.items) {
        widgets.push_back(buildControl(item, parent));
        layout->add(widgets.back());
    }
    // Qt puts later children on top; templates put the first on top.
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        (*widget)->raise();
    }
}

QWidget* DialogBuilder::buildControl(const DialogItemTemplate& item, QWidget* parent) const
{
    QWidget* widget = nullptr;
    switch (item.kind) {
    case ControlClass::Button:
        widget = makeButton(item, parent);
        break;
    case ControlClass::Static:
        widget = makeStatic(item, parent);
        break;
    case ControlClass::Edit:
        widget = makeEdit(item, parent);
        break;
    case ControlClass::ListView:
        widget = makeList(item, parent);
        break;
    case ControlClass::TabControl:
        widget = makeFrame(item, parent);
        break;
    case ControlClass::UpDown:
        widget = new UpDownWidget(parent, (item.style & UDS_ARROWKEYS) != 0);
        break;
    }
    widget->setProperty(kControlId, item.id);
    widget->setFont(m_font);
    const CRect pixels = toPixels(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy));
    widget->setGeometry(pixels.left, pixels.top, pixels.Width(), pixels.Height());
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, transparentToMouse(item));
    widget->setEnabled(!(item.style & WS_DISABLED));
    widget->setVisible((item.style & WS_VISIBLE) != 0);
    return widget;
}

}  // namespace kelvane
