// SPDX-License-Identifier: BSD-3-Clause
#include "platform/CBitmap.h"

#include <algorithm>
#include <new>

namespace kelvane {

namespace {

// Creates bitmap pixels and reads them back. CreateBitmapHandle does the checking and allocating;
// CreateBitmap passes its result to Attach, where any failure arrives as a null handle and leaves
// the bitmap's earlier pixels in place. COLORREF colours are repacked on the way in, so RGB(0x11,
// 0x22, 0x33) is stored as 0xFF112233, and GetPixel drops the top byte when converting back.
std::uint32_t toPixel(COLORREF colour)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | static_cast<std::uint32_t>(GetBValue(colour));
}

bool sizeAllowed(int width, int height)
{
    return width >= 1 && height >= 1 && width <= CBitmap::kMaxSide && height <= CBitmap::kMaxSide;
}

}  // namespace

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc != nullptr && CreateBitmap(width, height);
}

HBITMAP CreateBitmapHandle(int width, int height, const COLORREF* colours)
{
    if (!sizeAllowed(width, height)) {
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto data = std::make_unique<BitmapData>();
    // The largest size, 16384 x 16384, needs 1 GiB of pixels, so failure here is an ordinary
    // outcome: nothrow turns it into null, and the unique_ptr then frees the BitmapData on return.
    data->pixels.reset(new (std::nothrow) std::uint32_t[count]);
    if (data->pixels == nullptr) {
        return nullptr;
    }
    data->width = width;
    data->height = height;
    if (colours == nullptr) {
        std::fill_n(data->pixels.get(), count, 0xFFFFFFFFu);
        return data.release();
    }
    for (std::size_t i = 0; i < count; ++i) {
        data->pixels[i] = toPixel(colours[i]);
    }
    return data.release();
}

bool CBitmap::CreateBitmap(int width, int height, const COLORREF* colours)
{
    return Attach(CreateBitmapHandle(width, height, colours));
}

bool CBitmap::Attach(HBITMAP bitmap)
{
    if (bitmap == nullptr) {
        return false;
    }
    adopt(bitmap);
    return true;
}

bool CBitmap::GetBitmap(BITMAP* info) const
{
    const BitmapData* data = GetHandle();
    if (info == nullptr || data == nullptr) {
        return false;
    }
    info->bmWidth = data->width;
    info->bmHeight = data->height;
    info->bmBitsPixel = 32;
    return true;
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    const BitmapData* data = GetHandle();
    if (data == nullptr || x < 0 || y < 0 || x >= data->width || y >= data->height) {
        return 0;
    }
    // Rows lie end to end, so in a bitmap 10 wide the pixel (3, 2) is at index 23.
    const std::uint32_t pixel = data->pixels[static_cast<std::size_t>(y) * data->width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace kelvane
