// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kelvane {

// The bond graph of one GetRings, laid out once for the ring walk, the
// count of cycle atom sets and the smallest-set fallback. Internal to the
// chemistry subsystem.
//
// A bond with an end outside the atoms, or with both ends on one atom,
// joins nothing. The walk sees every other bond line in bond order, repeats
// included; the other two see the simple graph, where repeated lines count
// once. Scratch memory is kept from one graph to the next.
class RingGraph {
public:
    // For an atom off the ring part: TowardRings gives the atom it hangs on,
    // or kNoRingReachable in a part without any ring.
    static constexpr int kOnRingPart = -2;
    static constexpr int kNoRingReachable = -1;

    // A simple graph: edges (a, b) with a < b in ascending order, and each
    // atom's edges in ascending order of the partner.
    struct SimpleGraph {
        std::vector<std::pair<int, int>> edges;
        // Atom a's edges are incident[start[a] .. start[a + 1] - 1].
        std::vector<int> start;
        std::vector<int> incident;

        int GetAtomCount() const { return static_cast<int>(start.size()) - 1; }
        int GetEdgeCount() const { return static_cast<int>(edges.size()); }
        int Other(int edge, int atom) const
        {
            const std::pair<int, int>& ends = edges[static_cast<size_t>(edge)];
            return ends.first == atom ? ends.second : ends.first;
        }
    };

    // Starts a graph of atomCount atoms (0 when negative) and no bond.
    void Begin(int atomCount);
    // A bond between two atom indices; an end outside the atoms, or the
    // same atom at both ends: no bond.
    void AddBond(int atom1, int atom2);
    // Lays the graph out; the queries below hold from here to the next Begin.
    void Finish();

    int GetAtomCount() const { return m_atomCount; }

    // Atom a's partners are PartnerAt(i) for i in [PartnersBegin(a),
    // PartnersEnd(a)), in bond order; a repeated bond line lists its partner
    // again.
    int PartnersBegin(int atom) const { return m_offsets[static_cast<size_t>(atom)]; }
    int PartnersEnd(int atom) const { return m_offsets[static_cast<size_t>(atom) + 1]; }
    int PartnerAt(int i) const { return m_partners[static_cast<size_t>(i)]; }
    // The place in the same list where PartnerAt(i) stands before i (a
    // repeated bond line), or -1.
    int EarlierPlaceOf(int i) const { return m_earlier[static_cast<size_t>(i)]; }

    // kOnRingPart for an atom of the ring part (every ring lies in it),
    // else as the constants say.
    int TowardRings(int atom) const { return m_towardRings[static_cast<size_t>(atom)]; }

    // The ring part as a simple graph, its atoms renumbered in ascending
    // order of their indices, so orders carry over; CoreAtom maps back.
    const SimpleGraph& GetCore() const { return m_coreIsWhole ? m_simple : m_core; }
    int CoreAtom(int coreIndex) const { return m_coreAtoms[static_cast<size_t>(coreIndex)]; }

private:
    void layOutPartners();
    void buildSimpleGraph();
    void stripToRingPart();
    void markPartsWithoutRings();
    void buildCore();

    int m_atomCount = 0;
    std::vector<std::pair<int, int>> m_bonds;
    std::vector<int> m_offsets;
    std::vector<int> m_partners;
    std::vector<int> m_earlier;
    SimpleGraph m_simple;
    std::vector<int> m_towardRings;
    std::vector<int> m_stripOrder;
    // When no atom was stripped the ring part is the simple graph itself.
    bool m_coreIsWhole = false;
    SimpleGraph m_core;
    std::vector<int> m_coreAtoms;
    // Scratch.
    std::vector<int> m_work;
    std::vector<int> m_pending;
    std::vector<char> m_flags;
};

// A fixed pseudo-random 64-bit value for each value (the splitmix64
// finaliser): sums and exclusive ors of them hash sets of atoms or bonds.
inline std::uint64_t mixHash(std::uint64_t value)
{
    std::uint64_t z = value * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace kelvane
