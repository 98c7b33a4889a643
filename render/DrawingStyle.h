// SPDX-License-Identifier: BSD-3-Clause
#pragma once

namespace kelvane {

// How a molecule is drawn. Classic: the library's long-standing picture,
// in the caller's pen and text colour, labels in opaque cells. Modern: line
// widths and labels sized from the bond length, hydrogens placed away from
// the bonds, bonds stopped short of labels, heteroatoms in colour (unless
// color is off) and groups as translucent halos behind the atoms.
struct DrawingStyle {
    // The two pictures the renderer knows.
    enum class Kind { Classic, Modern };

    // The picture drawn; classic by default.
    Kind kind = Kind::Classic;
    // Element colours in the modern style; the classic style has none.
    bool color = true;

    // The classic style, and the modern one with or without element colours.
    static DrawingStyle Classic() { return DrawingStyle(); }
    static DrawingStyle Modern(bool withColor = true) { return DrawingStyle{Kind::Modern, withColor}; }

    // True for the modern style.
    bool IsModern() const { return kind == Kind::Modern; }
    // Equal styles draw the same picture.
    bool operator==(const DrawingStyle& other) const { return kind == other.kind && color == other.color; }
    bool operator!=(const DrawingStyle& other) const { return !(*this == other); }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::DrawingStyle;
#endif
