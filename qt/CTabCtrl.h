#pragma once

#include "qt/CWnd.h"

// A tab control used as a frame around other controls: it holds no tabs
// and is transparent to the mouse, so the controls it frames get the clicks.
class CTabCtrl : public CWnd {
public:
    CTabCtrl() = default;
};
