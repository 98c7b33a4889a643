// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CBitmap.h"
#include "qt/CWnd.h"

namespace kelvane {

// A push button, check box or radio button. A click sends WM_COMMAND with
// BN_CLICKED to the parent; setting the check state does not. Automatic
// radio buttons check themselves on a click and uncheck the other automatic
// radio buttons of their parent.
class KELVANE_API CButton : public CWnd {
public:
    CButton() = default;

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; 0 without a window.
    int GetCheck() const;
    void SetCheck(int state);
    // Puts the bitmap on the button's face (BM_SETIMAGE) and returns the
    // previous one; the button keeps a copy of the pixels. On a push-like
    // check or radio button the bitmap's background grey is drawn darker
    // while the button is checked, so the face shows the state.
    HBITMAP SetBitmap(HBITMAP bitmap);

    // BM_GETCHECK, BM_SETCHECK and BM_SETIMAGE, then the window's messages.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HBITMAP m_bitmap = nullptr;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CButton;
#endif
