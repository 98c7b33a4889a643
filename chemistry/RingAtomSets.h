#pragma once

#include <vector>

namespace kelvane {

// How many distinct atom sets the rings of a graph have: the atom sets of
// its simple cycles of three or more atoms (repeated bonds between two atoms
// count once) plus one for each atom bonded to itself. The partners of atom
// a are partners[offsets[a] .. offsets[a + 1] - 1].
//
// Cycles are enumerated per biconnected block from its fundamental cycles;
// -1 when a block has more than maxRank independent rings.
long CountRingAtomSets(int atomCount, const std::vector<int>& offsets, const std::vector<int>& partners, int maxRank);

}  // namespace kelvane
