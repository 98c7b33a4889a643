#pragma once

#include "qt/CWnd.h"

// A one-line edit field; read-only with ES_READONLY. Its text is the
// window text.
class CEdit : public CWnd {
public:
    CEdit() = default;
};
