// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/RingPerceiver.h"

#include <utility>
#include <vector>

#include "chemistry/RingBlockCount.h"
#include "chemistry/RingGraph.h"
#include "chemistry/RingSearch.h"
#include "chemistry/SimpleCycles.h"
#include "chemistry/SmallestRings.h"
#include "containers/MultiHash.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// What GetRings and CountRings work in, per thread so that different
// molecules can be searched on different threads: the rings found, under
// the atom at which each closed (empty between calls), the graph, the
// cycles, the walk's memory and the quick count's.
struct RingScratch {
    MultiHash<int, Array<int>> store;
    kelvane::RingGraph graph;
    kelvane::SimpleCycles cycles;
    kelvane::RingSearch search;
    std::vector<char> listed;
    kelvane::RingBlockCount blockCount;
};
thread_local RingScratch t_ringScratch;

// Kept out of line so that callers hold the address instead of looking the
// thread-local up again at every use, which in a library is a call each.
[[gnu::noinline]] RingScratch& ringScratch()
{
    return t_ringScratch;
}

// The rings of the smallest set, keys from 0 in their order.
void putSmallestRings(const kelvane::RingGraph& graph, Hash<int, Array<int>>& rings)
{
    const std::vector<std::vector<int>> smallest = kelvane::SmallestSetOfSmallestRings(graph);
    for (int l = 0; l < static_cast<int>(smallest.size()); ++l) {
        const std::vector<int>& atoms = smallest[static_cast<size_t>(l)];
        Array<int> ring(static_cast<int>(atoms.size()));
        for (int atom : atoms) {
            ring.Add(atom);
        }
        rings[l] = ring;
    }
}

// Cycle k of cycles as the ring under key l.
void putCycle(const kelvane::SimpleCycles& cycles, int k, int l, Hash<int, Array<int>>& rings)
{
    const int* atoms = cycles.AtomsOf(k);
    Array<int> ring(cycles.SizeOf(k));
    for (int i = 0; i < cycles.SizeOf(k); ++i) {
        ring.Add(atoms[i]);
    }
    rings[l] = std::move(ring);
}

// The molecule's bond graph, laid out. The graph's partner lists hold each
// atom's partners in the order an adjacency map built bond by bond has
// them, so the walk needs no map.
void layOutGraph(MoleculeView molecule, kelvane::RingGraph& graph)
{
    const int numAtoms = molecule.atoms.GetCount();
    graph.Begin(numAtoms);
    for (int j = 0; j < molecule.bonds.GetCount(); ++j) {
        const Bond& bond = molecule.bonds.GetAt(j);
        graph.AddBond(kelvane::bondEndIndex(bond.GetAtom1(), numAtoms),
                      kelvane::bondEndIndex(bond.GetAtom2(), numAtoms));
    }
    graph.Finish();
}

}  // namespace

void RingPerceiver::GetRings(MoleculeView molecule, Hash<int, Array<int>>& rings)
{
    RingScratch& scratch = ringScratch();
    scratch.store.RemoveAll();
    const int numAtoms = molecule.atoms.GetCount();
    layOutGraph(molecule, scratch.graph);
    kelvane::SimpleCycles& cycles = scratch.cycles;
    m_ringSearchComplete = cycles.Find(scratch.graph, false);
    if (!m_ringSearchComplete) {
        putSmallestRings(scratch.graph, rings);
        return;
    }
    // The walk's rings first, as callers have always had them; knowing how
    // many there are to find lets it stop once it has them all.
    scratch.search.Begin(scratch.graph, cycles.GetCount());
    Hash<int, Array<int>> adjacency;
    for (int s = 0; s < numAtoms && !scratch.search.IsDone(); ++s) {
        traverseAtomsCycle(-1, s, adjacency, Array<int>());
    }
    const int walked = scratch.search.IsExhausted() ? 0 : scratch.store.GetCount();
    for (int l = 0; l < walked; ++l) {
        rings[l] = std::move(scratch.store.GetValueAt(l));
    }
    if (walked < cycles.GetCount()) {
        // Then the cycles the walk missed, or all of them where it gave up.
        // Listing costs a little more than counting, so it could give up
        // where counting did not; then the answer is the smallest set.
        if (!cycles.Find(scratch.graph, true)) {
            m_ringSearchComplete = false;
            putSmallestRings(scratch.graph, rings);
            scratch.store.RemoveAll();
            return;
        }
        std::vector<char>& listed = scratch.listed;
        listed.assign(static_cast<size_t>(cycles.GetCount()), 0);
        for (int l = 0; l < walked; ++l) {
            const Array<int>& ring = rings[l];
            const int k = cycles.IndexOf(&ring[0], ring.GetSize());
            if (k >= 0) {
                listed[static_cast<size_t>(k)] = 1;
            }
        }
        int l = walked;
        for (int k = 0; k < cycles.GetCount(); ++k) {
            if (!listed[static_cast<size_t>(k)]) {
                putCycle(cycles, k, l++, rings);
            }
        }
    }
    scratch.store.RemoveAll();
}

int RingPerceiver::CountRings(MoleculeView molecule)
{
    RingScratch& scratch = ringScratch();
    int count = 0;
    if (scratch.blockCount.Count(molecule, count)) {
        m_ringSearchComplete = true;
        return count;
    }
    layOutGraph(molecule, scratch.graph);
    kelvane::SimpleCycles& cycles = scratch.cycles;
    m_ringSearchComplete = cycles.Find(scratch.graph, false);
    if (!m_ringSearchComplete) {
        return static_cast<int>(kelvane::SmallestSetOfSmallestRings(scratch.graph).size());
    }
    // GetRings gives the walk's rings and then the cycles it missed: every
    // cycle, whatever the walk found, wherever the cycles can be listed.
    // Only where listing could give up does the answer depend on the walk.
    if (cycles.GetCount() == 0 || cycles.ListingFitsBudget()) {
        return cycles.GetCount();
    }
    Hash<int, Array<int>> rings;
    GetRings(molecule, rings);
    return rings.GetCount();
}

bool RingPerceiver::IsRingSearchComplete() const
{
    return m_ringSearchComplete;
}

// One call of the walk of GetRings, with everything under it, on the search
// and the graph that GetRings has begun.
void RingPerceiver::traverseAtomsCycle(int from, int atomIndex, Hash<int, Array<int>>& /*adjacency*/, Array<int> path)
{
    RingScratch& scratch = ringScratch();
    scratch.search.Walk(from, atomIndex, path, scratch.store);
}

}  // namespace kelvane
