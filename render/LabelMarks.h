// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// Which atoms show a label, and marks beside a label that no font draws
// well at small sizes: the minus sign of a charge and radical dots. Both styles draw them through
// the context, in its text colour. Internal to the render subsystem.
namespace kelvane {

class Atom;
class CDC;

// Plain carbon, the skeleton's corners and ends, goes unlabelled; a carbon
// alone, charged, radical or of a chosen isotope would vanish from the
// picture without its label.
bool showsLabel(const Atom& atom, bool bonded);

// The mass number a label shows before its symbol: the atom's isotope, but
// none for D and T, whose symbols say it.
int shownMassNumber(const Atom& atom);

// The magnitude of a charge as written before its sign: empty for 1.
CString chargeMagnitude(int charge);

// A minus sign in the cell of a plus sign: a bar of stroke thickness across
// the middle of cell (top above bottom, y up), a twelfth in from each end;
// over a background-filled cell when the context is opaque.
void drawMinus(CDC* dc, const CRect& cell, int stroke);

// Molfile radicals: 2 a doublet (one unpaired electron), 1 and 3 singlet
// and triplet (two); other values mark nothing.
int radicalDots(int radical);
// The dots of a radical around centre, radius each: one dot, or two apart
// by three radii along the x axis (across) or the y axis (stacked).
void drawRadicalDots(CDC* dc, CPoint centre, int dots, int radius, bool stacked);

}  // namespace kelvane
