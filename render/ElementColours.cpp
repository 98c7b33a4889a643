// SPDX-License-Identifier: BSD-3-Clause
#include "render/ElementColours.h"

#include <cmath>
#include <cstring>

namespace kelvane {

namespace {

// Keeps the label palette and does the colour arithmetic. elementColour scans the table for an
// exact symbol and otherwise hands back the caller's fallback. readableOnWhite darkens by calling
// blendColours towards black and measures each result with luminance, so a change to either one
// shifts the shade it settles on.
struct ElementColour {
    const char* symbol;
    COLORREF color;
};

// Shades deep enough for text on white; the usual hues otherwise.
constexpr ElementColour kColours[] = {
    {"N", RGB(34, 68, 221)},   {"O", RGB(221, 17, 17)},   {"S", RGB(178, 140, 0)},  {"P", RGB(230, 115, 0)},
    {"F", RGB(40, 160, 60)},   {"Cl", RGB(0, 150, 0)},    {"Br", RGB(150, 40, 30)}, {"I", RGB(130, 0, 150)},
    {"B", RGB(210, 100, 80)},  {"Si", RGB(150, 110, 60)}, {"Se", RGB(190, 110, 0)},
    {"Li", RGB(130, 50, 200)}, {"Na", RGB(130, 50, 200)}, {"K", RGB(130, 50, 200)},
    {"Mg", RGB(40, 130, 40)},  {"Ca", RGB(40, 130, 40)},  {"Fe", RGB(200, 90, 30)},
    {"Cu", RGB(190, 110, 50)}, {"Zn", RGB(110, 110, 160)}, {"Pt", RGB(110, 110, 130)},
};

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(COLORREF color)
{
    // Undoes the sRGB curve for one channel, because the weights below apply to linear light; they
    // add up to 1, so white gives 1.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(color)) + 0.7152 * linear(GetGValue(color)) + 0.0722 * linear(GetBValue(color));
}

}  // namespace

COLORREF elementColour(const CString& symbol, COLORREF fallback)
{
    for (const ElementColour& entry : kColours) {
        if (symbol == entry.symbol) {
            return entry.color;
        }
    }
    return fallback;
}

COLORREF blendColours(COLORREF a, COLORREF b, double share)
{
    // Rounded to nearest: 200 and 100 at share 0.25 give 125.
    const auto mix = [share](int x, int y) { return static_cast<int>(std::lround(x * share + y * (1.0 - share))); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

COLORREF readableOnWhite(COLORREF color)
{
    // Contrast with white (1.05 / (L + 0.05)) of 4.5 or more.
    constexpr double kDarkest = 1.05 / 4.5 - 0.05;
    COLORREF shade = color;
    // Each pass blends from the original colour, not the last shade, so rounding errors don't
    // build up; white ends as grey 115, at keep 0.45.
    for (double keep = 0.95; luminance(shade) > kDarkest && keep > 0.0; keep -= 0.05) {
        shade = blendColours(color, RGB(0, 0, 0), keep);
    }
    return shade;
}

}  // namespace kelvane
