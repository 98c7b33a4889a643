// SPDX-License-Identifier: BSD-3-Clause
#include "qt/ResourceModule.h"

#include <utility>

namespace kelvane {

// Stores dialog templates and bitmaps in two maps keyed by id, and turns a stored bitmap into a
// bitmap handle. Lookups return pointers into the maps: they stay valid while other ids are added,
// but replacing an id changes what its pointer shows.
void ResourceModule::AddDialog(UINT id, DialogTemplate dialog)
{
    m_dialogs[id] = std::move(dialog);
}

void ResourceModule::AddBitmap(UINT id, BitmapResource bitmap)
{
    m_bitmaps[id] = std::move(bitmap);
}

const DialogTemplate* ResourceModule::FindDialog(UINT id) const
{
    const auto found = m_dialogs.find(id);
    return found != m_dialogs.end() ? &found->second : nullptr;
}

const BitmapResource* ResourceModule::FindBitmap(UINT id) const
{
    const auto found = m_bitmaps.find(id);
    return found != m_bitmaps.end() ? &found->second : nullptr;
}

bool ResourceModule::Holds(UINT id, ResourceType type) const
{
    return type == ResourceType::Dialog ? FindDialog(id) != nullptr : FindBitmap(id) != nullptr;
}

HBITMAP LoadBitmap(HINSTANCE module, UINT id)
{
    const BitmapResource* resource = module != nullptr ? module->FindBitmap(id) : nullptr;
    // A 4 x 2 bitmap needs exactly 8 indexes; one too many is refused like one too few.
    if (resource == nullptr || resource->width < 1 || resource->height < 1 ||
        resource->indices.size() != static_cast<std::size_t>(resource->width) * static_cast<std::size_t>(resource->height)) {
        return nullptr;
    }
    std::vector<COLORREF> colours;
    colours.reserve(resource->indices.size());
    for (BYTE index : resource->indices) {
        // The mask keeps the index inside the 16 palette entries: 0x1F reads entry 15.
        colours.push_back(resource->palette[index & 0x0F]);
    }
    return CreateBitmapHandle(resource->width, resource->height, colours.data());
}

}  // namespace kelvane
