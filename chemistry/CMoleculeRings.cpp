#include <vector>

#include "chemistry/BondEnds.h"
#include "chemistry/RingGraph.h"
#include "chemistry/RingSearch.h"
#include "chemistry/SmallestRings.h"
#include "containers/MultiHash.h"
#include "molecule/CMolecule.h"

namespace {

// The rings found during one GetRings, under the atom at which each closed;
// empty between calls. It, the graph and the walk's scratch memory are per
// thread, so different molecules can be searched on different threads.
thread_local MultiHash<int, Array<int>> s_ringStore;
thread_local kelvane::RingGraph s_ringGraph;
thread_local kelvane::RingSearch s_ringSearch;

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

void CMolecule::GetRings(Hash<int, Array<int>>& rings)
{
    s_ringStore.RemoveAll();
    const int numAtoms = m_atoms.GetCount();
    // The graph's partner lists hold each atom's partners in the order an
    // adjacency map built bond by bond has them, so the map is left empty.
    s_ringGraph.Begin(numAtoms);
    for (int j = 0; j < m_bonds.GetCount(); ++j) {
        const Bond& bond = m_bonds.GetAt(j);
        s_ringGraph.AddBond(kelvane::bondEndIndex(bond.GetAtom1(), numAtoms),
                            kelvane::bondEndIndex(bond.GetAtom2(), numAtoms));
    }
    s_ringGraph.Finish();
    s_ringSearch.Begin(s_ringGraph);
    Hash<int, Array<int>> adjacency;
    for (int s = 0; s < numAtoms && !s_ringSearch.IsDone(); ++s) {
        traverseAtomsCycle(-1, s, adjacency, Array<int>());
    }
    m_ringSearchComplete = !s_ringSearch.IsExhausted();
    if (m_ringSearchComplete) {
        for (int l = 0; l < s_ringStore.GetCount(); ++l) {
            rings[l] = s_ringStore.GetValueAt(l);
        }
    } else {
        // A partial walk is no answer at all: give the smallest rings instead.
        putSmallestRings(s_ringGraph, rings);
    }
    s_ringStore.RemoveAll();
}

bool CMolecule::IsRingSearchComplete() const
{
    return m_ringSearchComplete;
}

// One call of the walk of GetRings, with everything under it, on the search
// and the graph that GetRings has begun.
void CMolecule::traverseAtomsCycle(int from, int atomIndex, Hash<int, Array<int>>& /*adjacency*/, Array<int> path)
{
    s_ringSearch.Walk(from, atomIndex, path, s_ringStore);
}
