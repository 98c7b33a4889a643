#pragma once

#include "qt/CWnd.h"

// A static control: a text, or a sunken frame to draw in. Without SS_NOTIFY
// it is transparent to the mouse, so presses over it reach its owner.
class CStatic : public CWnd {
public:
    CStatic() = default;
};
