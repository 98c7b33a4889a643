// SPDX-License-Identifier: BSD-3-Clause
#include "qt/CCmdTarget.h"

namespace kelvane {

// Ends every chain that reaches it, as it has no entries and no base.
const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMap map;
    return &map;
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT id, UINT code) const
{
    // Only these two are matched by id and code as well; for other messages both arguments are
    // ignored.
    const bool routed = message == WM_COMMAND || message == WM_NOTIFY;
    const MessageMap* map = GetMessageMap();
    // Goes from the derived class to its bases, so a derived entry hides a base's.
    for (; map != nullptr; map = map->baseMap != nullptr ? map->baseMap() : nullptr) {
        for (std::size_t i = 0; i < map->count; ++i) {
            const MessageMapEntry& entry = map->entries[i];
            if (entry.message == message && (!routed || (entry.id == id && entry.code == code))) {
                return &entry;
            }
        }
    }
    return nullptr;
}

}  // namespace kelvane
