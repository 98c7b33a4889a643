// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "platform/CGdiObject.h"
#include "platform/WinTypes.h"

namespace kelvane {

// A font: a LOGFONTA description that a context realises when it draws or
// measures text.
class KELVANE_API CFont : public CGdiObject {
public:
    CFont() = default;

    // Creates the font from a copy of *logFont (the face name is cut to end
    // within its array); false for a null pointer.
    bool CreateFontIndirect(const LOGFONTA* logFont);
    // Copies the description into *logFont when size holds a LOGFONTA and
    // returns the bytes copied; 0, *logFont untouched, otherwise or when not
    // created.
    int GetObject(int size, LOGFONTA* logFont) const;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CFont;
#endif
