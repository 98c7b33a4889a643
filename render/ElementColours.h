// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The colours of the modern style: elements in the colours chemists expect,
// and the blends and shades that group overlays take from a group's
// colour. Internal to the render subsystem.
namespace kelvane {

// The colour of an element symbol's label and of its half of each bond:
// N blue, O red, S yellow-brown, halogens green (Br and I in their own
// darker shades), P orange, ...; fallback for carbon, hydrogen and every
// symbol without a colour of its own.
COLORREF elementColour(const CString& symbol, COLORREF fallback);

// a mixed into b: share 1 gives a, 0 gives b.
COLORREF blendColours(COLORREF a, COLORREF b, double share);
// The colour darkened, its hue kept, until text in it reads on white
// (a contrast of at least 4.5 to 1); a dark enough colour stays.
COLORREF readableOnWhite(COLORREF color);

}  // namespace kelvane
