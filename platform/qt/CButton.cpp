/*
 * Carries a button's check state and picture between window-style messages and a Qt widget.
 * SetCheck and SetBitmap only send a message, and WindowProc carries it out on the widget, while
 * GetCheck reads the widget directly. Messages it does not handle, or a handle that is not a
 * QAbstractButton, go on to CWnd. The last bitmap handle set stays in m_bitmap, so the next
 * BM_SETIMAGE can return it.
 */
#include "platform/qt/CButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

QImage imageOf(HBITMAP bitmap)
{
    // This QImage only borrows the bitmap's pixels, so copy() is needed for the picture to outlive
    // them. Rows are unpadded: a width of 10 gives 40 bytes a row.
    return QImage(reinterpret_cast<const uchar*>(bitmap->pixels.get()), bitmap->width, bitmap->height,
                  bitmap->width * 4, QImage::Format_RGB32)
        .copy();
}

int checkOf(const QAbstractButton& button)
{
    const auto* box = qobject_cast<const QCheckBox*>(&button);
    // Asked first because Qt's isChecked() is also true for a partially checked box, which would
    // then read as BST_CHECKED.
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
            // Without a third state, BST_INDETERMINATE unchecks the button.
            button->setChecked(wParam == BST_CHECKED);
        }
        return 0;
    default: {
        const HBITMAP previous = m_bitmap;
        const auto bitmap = reinterpret_cast<HBITMAP>(lParam);
        // Only BM_SETIMAGE gets here; another image type leaves m_bitmap and the icon as they
        // were.
        if (wParam != IMAGE_BITMAP) {
            return 0;
        }
        m_bitmap = bitmap;
        if (bitmap == nullptr) {
            button->setIcon(QIcon());
        } else {
            button->setText(QString());
            button->setIcon(QIcon(QPixmap::fromImage(imageOf(bitmap))));
            button->setIconSize(QSize(bitmap->width, bitmap->height));
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    }
}
