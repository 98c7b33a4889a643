// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CFont.h"

namespace kelvane {

// Stores font descriptions as shared immutable objects, so re-creating a font leaves its earlier
// copies unchanged.
bool CFont::CreateFontIndirect(const LOGFONTA* logFont)
{
    if (logFont == nullptr) {
        return false;
    }
    LOGFONTA font = *logFont;
    // The terminator goes in before attach because the held object is const afterwards.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    attach(font);
    return true;
}

int CFont::GetObject(int size, LOGFONTA* logFont) const
{
    if (logFont == nullptr || !IsCreated() || size < static_cast<int>(sizeof(LOGFONTA))) {
        return 0;
    }
    *logFont = *description<LOGFONTA>();
    return static_cast<int>(sizeof(LOGFONTA));
}

}  // namespace kelvane
