// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "chemistry/RingGraph.h"

namespace kelvane {

// The smallest set of smallest rings of graph, in atom indices: the answer
// of GetRings when the exhaustive walk runs out of budget.
//
// Candidates are Horton's cycles: for every atom v and bond (x, y), the
// shortest path from v to x, the bond, and the shortest path from y back to
// v, when the two paths share only v. Shortest paths follow, from each atom,
// its lowest-indexed neighbour one step nearer to v. Candidates are sorted
// by length, then by their atom indices in ascending order (then by their
// listing), and kept in that order while they are independent over GF(2)
// of those kept. Each ring is listed from its lowest atom index, going first
// toward the lower-indexed of its two ring neighbours.
//
// It works on the graph's simple ring part, so repeated bonds between the
// same two atoms count once.
std::vector<std::vector<int>> SmallestSetOfSmallestRings(const RingGraph& graph);

}  // namespace kelvane
