#include "chemistry/RingPerceiver.h"

#include <utility>
#include <vector>

#include "chemistry/RingGraph.h"
#include "chemistry/RingSearch.h"
#include "chemistry/SmallestRings.h"
#include "containers/MultiHash.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// What GetRings works in, per thread so that different molecules can be
// searched on different threads: the rings found, under the atom at which
// each closed (empty between calls), the graph and the walk's memory.
struct RingScratch {
    MultiHash<int, Array<int>> store;
    kelvane::RingGraph graph;
    kelvane::RingSearch search;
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

}  // namespace

void RingPerceiver::GetRings(MoleculeView molecule, Hash<int, Array<int>>& rings)
{
    RingScratch& scratch = ringScratch();
    scratch.store.RemoveAll();
    const int numAtoms = molecule.atoms.GetCount();
    // The graph's partner lists hold each atom's partners in the order an
    // adjacency map built bond by bond has them, so the map is left empty.
    scratch.graph.Begin(numAtoms);
    for (int j = 0; j < molecule.bonds.GetCount(); ++j) {
        const Bond& bond = molecule.bonds.GetAt(j);
        scratch.graph.AddBond(kelvane::bondEndIndex(bond.GetAtom1(), numAtoms),
                              kelvane::bondEndIndex(bond.GetAtom2(), numAtoms));
    }
    scratch.graph.Finish();
    scratch.search.Begin(scratch.graph);
    Hash<int, Array<int>> adjacency;
    for (int s = 0; s < numAtoms && !scratch.search.IsDone(); ++s) {
        traverseAtomsCycle(-1, s, adjacency, Array<int>());
    }
    m_ringSearchComplete = !scratch.search.IsExhausted();
    if (m_ringSearchComplete) {
        for (int l = 0; l < scratch.store.GetCount(); ++l) {
            rings[l] = std::move(scratch.store.GetValueAt(l));
        }
    } else {
        // A partial walk is no answer at all: give the smallest rings instead.
        putSmallestRings(scratch.graph, rings);
    }
    scratch.store.RemoveAll();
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
