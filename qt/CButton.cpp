// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CButton.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace kelvane {

namespace {

// Percent, as QColor::darker takes it: clearly darker than the system grey,
// light enough for a black drawing to stay plain on it.
constexpr int kCheckedFaceDarkness = 135;

QImage imageOf(HBITMAP bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(bitmap->pixels.get()), bitmap->width, bitmap->height,
                  bitmap->width * 4, QImage::Format_RGB32)
        .copy();
}

// The face of a checked push-like button: where the bitmap shows its
// background (the grey of its corner pixel) the face is shaded darker, so
// the bitmap no longer hides that the button is pressed in; the drawing
// itself keeps its colours.
QImage checkedFaceOf(const QImage& face)
{
    QImage checked = face;
    const QRgb background = face.pixel(0, 0);
    const QRgb shaded = QColor(background).darker(kCheckedFaceDarkness).rgb();
    for (int y = 0; y < checked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(checked.scanLine(y));
        std::replace(row, row + checked.width(), background, shaded);
    }
    return checked;
}

QIcon iconOf(const QAbstractButton& button, HBITMAP bitmap)
{
    const QImage face = imageOf(bitmap);
    QIcon icon(QPixmap::fromImage(face));
    if (button.isCheckable() && qobject_cast<const QPushButton*>(&button) != nullptr) {
        icon.addPixmap(QPixmap::fromImage(checkedFaceOf(face)), QIcon::Normal, QIcon::On);
    }
    return icon;
}

int checkOf(const QAbstractButton& button)
{
    const auto* box = qobject_cast<const QCheckBox*>(&button);
    if (box != nullptr && box->checkState() == Qt::PartiallyChecked) {
        return BST_INDETERMINATE;
    }
    return button.isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

}  // namespace

int CButton::GetCheck() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(GetSafeHwnd());
    return button != nullptr ? checkOf(*button) : BST_UNCHECKED;
}

void CButton::SetCheck(int state)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(state));
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    if (button == nullptr || (message != BM_GETCHECK && message != BM_SETCHECK && message != BM_SETIMAGE)) {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    auto* box = qobject_cast<QCheckBox*>(button);
    switch (message) {
    case BM_GETCHECK:
        return checkOf(*button);
    case BM_SETCHECK:
        // Setting the state is not a click: no command follows.
        if (box != nullptr) {
            box->setTristate(wParam == BST_INDETERMINATE);
            box->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                            : (wParam == BST_CHECKED ? Qt::Checked : Qt::Unchecked));
        } else {
            button->setChecked(wParam == BST_CHECKED);
        }
        return 0;
    default: {
        const HBITMAP previous = m_bitmap;
        const auto bitmap = reinterpret_cast<HBITMAP>(lParam);
        if (wParam != IMAGE_BITMAP) {
            return 0;
        }
        m_bitmap = bitmap;
        if (bitmap == nullptr) {
            button->setIcon(QIcon());
        } else {
            button->setText(QString());
            button->setIcon(iconOf(*button, bitmap));
            button->setIconSize(QSize(bitmap->width, bitmap->height));
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    }
}

}  // namespace kelvane
