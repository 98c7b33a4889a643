// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CWnd.h"

namespace kelvane {

// A one-line edit field; read-only with ES_READONLY. Its text is the
// window text.
class KELVANE_API CEdit : public CWnd {
public:
    CEdit() = default;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CEdit;
#endif
