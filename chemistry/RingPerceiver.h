// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "containers/Hash.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"

namespace kelvane {

// The rings of a molecule: every simple cycle of its bond graph, once per
// atom set, whatever the order of the bond lines. Where the exhaustive walk
// of the bond graph ends within its budget its rings come first, in its
// order; the cycles it missed follow (all of them where it ran out), in
// SimpleCycles' order: fewer atoms first, then by the ascending list of
// their atom indices, each listed from its lowest atom toward the lower of
// that atom's ring neighbours. A molecule with more cycles than the search
// takes on (no drug-like one) gets the smallest set of smallest rings
// instead. Keeps whether the last search was complete.
class KELVANE_API RingPerceiver {
public:
    // Fills rings with one entry per ring, keys 0, 1, 2, ... and the rings'
    // atom indices as values.
    void GetRings(MoleculeView molecule, Hash<int, Array<int>>& rings);
    // The number of rings GetRings gives, and whether they are complete, as
    // GetRings would leave it; cheaper, since their order needs no walk.
    int CountRings(MoleculeView molecule);
    // True before any search and when the last GetRings gave every simple
    // cycle; false when it gave the smallest set instead.
    bool IsRingSearchComplete() const;

private:
    // One call of the walk, with everything under it. The walk that GetRings
    // begins has its own partner lists, which stand for adjacency: the map
    // is unused.
    void traverseAtomsCycle(int from, int atomIndex, Hash<int, Array<int>>& adjacency, Array<int> path);

    bool m_ringSearchComplete = true;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::RingPerceiver;
#endif
