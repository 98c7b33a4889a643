// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>

namespace kelvane {

// The plain value types of the drawing interface: 32-bit integers as the
// platform sizes them, colours and the font description.

using LONG = std::int32_t;
using UINT = std::uint32_t;
using BYTE = std::uint8_t;
using DWORD = std::uint32_t;

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF color) { return static_cast<int>(color & 0xFF); }
constexpr int GetGValue(COLORREF color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF color) { return static_cast<int>((color >> 16) & 0xFF); }

constexpr int LF_FACESIZE = 32;

// A font description. A negative lfHeight asks for that character height
// (em size) in logical units; lfWidth is the average character width.
struct LOGFONTA {
    // The fields of the font description, named as the platform names them.
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

// Message-box styles and results. A box whose style names no icon shows
// the one that fits its buttons: OK alone gets the warning sign.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::LONG;
using kelvane::UINT;
using kelvane::BYTE;
using kelvane::DWORD;
using kelvane::COLORREF;
using kelvane::RGB;
using kelvane::GetRValue;
using kelvane::GetGValue;
using kelvane::GetBValue;
using kelvane::LF_FACESIZE;
using kelvane::LOGFONTA;
using kelvane::MB_OK;
using kelvane::MB_ICONERROR;
using kelvane::MB_ICONQUESTION;
using kelvane::MB_ICONWARNING;
using kelvane::MB_ICONINFORMATION;
using kelvane::MB_ICONMASK;
using kelvane::IDOK;
#endif
