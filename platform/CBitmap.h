// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Api.h"
#include "platform/CGdiObject.h"
#include "platform/WinTypes.h"

namespace kelvane {

class CDC;

// The pixels of a bitmap: width x height 32-bit values 0xFFRRGGBB, rows top
// first, no padding. The size never changes; the pixels are the surface a
// memory context draws on.
struct BitmapData {
    // The size in pixels and the pixels themselves.
    LONG width = 0;
    LONG height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;
};

// A bitmap handle as the resource loader hands it out: owned by the caller
// until a CBitmap takes it over with Attach.
using HBITMAP = const BitmapData*;

// A new handle of width x height colours (COLORREF, rows top first; null
// colours gives white), owned by the caller; null for a side below 1 or
// above CBitmap::kMaxSide, or when the memory cannot be had.
KELVANE_API HBITMAP CreateBitmapHandle(int width, int height, const COLORREF* colours = nullptr);

// A bitmap's size, as GetBitmap reports it.
struct BITMAP {
    // Width and height in pixels, and bits per pixel (32).
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmBitsPixel = 0;
};

// A bitmap: an image that can be selected into a memory context and drawn
// on, or put on a button face. Copies share the pixels.
class KELVANE_API CBitmap : public CGdiObject {
public:
    CBitmap() = default;

    // Largest width or height a bitmap may have; larger asks fail.
    static constexpr LONG kMaxSide = 16384;

    // A white bitmap of the size in the pixel format of dc's device (always
    // 32 bits here); false, bitmap unchanged, for a null dc, a side below 1
    // or above kMaxSide, or when the memory cannot be had.
    bool CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A bitmap from width x height colours (COLORREF, rows top first); a
    // null colours gives white. False as for CreateCompatibleBitmap.
    bool CreateBitmap(int width, int height, const COLORREF* colours = nullptr);
    // Takes ownership of a handle from the resource loader, releasing what
    // this object held; false, nothing taken, for a null handle.
    bool Attach(HBITMAP bitmap);
    // Width, height and bits per pixel; false when not created.
    bool GetBitmap(BITMAP* info) const;

    // The handle (null when not created), for BM_SETIMAGE.
    HBITMAP GetHandle() const { return description<BitmapData>(); }
    // The colour at (x, y); 0 outside the bitmap or when not created.
    COLORREF GetPixel(int x, int y) const;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::BitmapData;
using kelvane::HBITMAP;
using kelvane::CreateBitmapHandle;
using kelvane::BITMAP;
using kelvane::CBitmap;
#endif
