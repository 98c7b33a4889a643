// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <array>
#include <map>
#include <vector>

#include "platform/Api.h"
#include "platform/CBitmap.h"
#include "qt/DialogTemplate.h"

namespace kelvane {

// A 16-colour bitmap resource: a palette and one palette index per pixel,
// rows top first.
struct BitmapResource {
    // Size in pixels, the palette, and width x height palette indexes.
    LONG width = 0;
    LONG height = 0;
    std::array<COLORREF, 16> palette{};
    std::vector<BYTE> indices;
};

enum class ResourceType { Bitmap, Dialog };
constexpr ResourceType RT_BITMAP = ResourceType::Bitmap;
constexpr ResourceType RT_DIALOG = ResourceType::Dialog;

// The resources one module carries, by type and id.
class KELVANE_API ResourceModule {
public:
    // Adds or replaces a resource.
    void AddDialog(UINT id, DialogTemplate dialog);
    void AddBitmap(UINT id, BitmapResource bitmap);

    // The resource, or null when the module has none of that id.
    const DialogTemplate* FindDialog(UINT id) const;
    const BitmapResource* FindBitmap(UINT id) const;
    // True when the module has a resource of that type and id.
    bool Holds(UINT id, ResourceType type) const;

private:
    std::map<UINT, DialogTemplate> m_dialogs;
    std::map<UINT, BitmapResource> m_bitmaps;
};

// A module as the resource functions name it.
using HINSTANCE = const ResourceModule*;

// A new bitmap made from module's bitmap id, owned by the caller (hand it to
// CBitmap::Attach); null for a null module, a missing id or a resource whose
// indices do not cover its size.
KELVANE_API HBITMAP LoadBitmap(HINSTANCE module, UINT id);

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::BitmapResource;
using kelvane::ResourceType;
using kelvane::RT_BITMAP;
using kelvane::RT_DIALOG;
using kelvane::ResourceModule;
using kelvane::HINSTANCE;
using kelvane::LoadBitmap;
#endif
