// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Bond ends as the graph queries, the drawing and hosts read them, so that
// every part of the library agrees on which bonds join atoms.
namespace kelvane {

// The atom index a bond end names, or -1 when the atom number names no atom
// of a molecule with atomCount atoms (0, negative or above the count): such
// an end joins no adjacency list.
inline int bondEndIndex(int atomNumber, int atomCount)
{
    return atomNumber >= 1 && atomNumber <= atomCount ? atomNumber - 1 : -1;
}

// True for a bond whose two ends name the same atom. Such a bond bonds
// nothing: it closes no ring, joins nothing and adds to no bond sum; only
// the bond report still lists it.
inline bool bondsAtomToItself(int atomNumber1, int atomNumber2)
{
    return atomNumber1 == atomNumber2;
}

}  // namespace kelvane
