// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Api.h"
#include "qt/CObject.h"
#include "qt/MessageMap.h"

namespace kelvane {

// An object that handles messages through its message map. A class with
// handlers of its own declares
//     static const MessageMap* GetThisMessageMap();
//     const MessageMap* GetMessageMap() const override;
// and lists its entries in GetThisMessageMap, naming its base's map as the
// next one to search.
class KELVANE_API CCmdTarget : public CObject {
public:
    // The map of the object's most derived class, where the search starts.
    virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }
    // The root map: no entries and no base.
    static const MessageMap* GetThisMessageMap();

    // The first entry for message (with the id and code for WM_COMMAND and
    // WM_NOTIFY) along the map chain, or null.
    const MessageMapEntry* FindMessageEntry(UINT message, UINT id, UINT code) const;

protected:
    CCmdTarget() = default;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::CCmdTarget;
#endif
