// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "chemistry/RingGraph.h"

namespace kelvane {

// Every simple cycle of a graph, once per atom set, found by Johnson's
// circuit enumeration on each biconnected block of the ring part, where each
// run of atoms with two partners in the block is one chain between the atoms
// with three or more (so the search visits branch atoms only). A block
// without such atoms is one cycle and is not searched; nor, when only
// counting, is a block of two fused rings, which has three.
//
// The cycles are kept in a fixed order: fewer atoms first; among equal sizes
// by the ascending list of their atom indices, compared element by element.
// Each is listed from its lowest atom index toward the lower of that atom's
// two neighbours on the cycle. Where several cycles share one atom set (the
// three rings of four atoms in a complete graph of four), the set is listed
// as the one of them whose listing compares lowest.
//
// Molecules have few cycles, but a dense graph can have more than memory
// holds: past kMaxCycles atom sets, or kWorkBudget steps of the search, it
// gives up. Internal to the chemistry subsystem; scratch memory is kept from
// one search to the next.
class SimpleCycles {
public:
    // Far above any drug-like molecule: rdkit-data's records need at most
    // 12 cycles and 419 steps, a polycycle of nine fused rings 124 cycles
    // and under 10,000 steps. A search that gives up takes a millisecond at
    // most.
    static const int kMaxCycles = 1000;
    static const long kWorkBudget = 100000;
    // Listing searches each block of two fused rings that counting only
    // counts, at 24 steps more than counting charges for it whatever its
    // chains; this bound keeps a margin.
    static const long kThetaListingWork = 32;

    // Counts the cycles of graph and, with listCycles, lists them. False
    // when the search gave up: no cycles then. Listing costs a little more,
    // so near the budget it may give up where counting did not.
    bool Find(const RingGraph& graph, bool listCycles);

    int GetCount() const { return static_cast<int>(m_count); }
    // After a Find that lists: cycle k of the order, its listing as atom
    // indices of the graph.
    const int* AtomsOf(int k) const { return &m_listings[m_cycles[static_cast<size_t>(m_order[static_cast<size_t>(k)])].offset]; }
    int SizeOf(int k) const { return m_cycles[static_cast<size_t>(m_order[static_cast<size_t>(k)])].size; }
    // The place in the order of the cycle with exactly the given atoms (any
    // order, none twice), or -1.
    int IndexOf(const int* atoms, int count);
    // Steps of the last search.
    long GetWork() const { return m_work; }
    // After a Find that counts and did not give up: true when a Find that
    // lists would not give up either, so both give the same count.
    bool ListingFitsBudget() const { return m_work + kThetaListingWork * m_thetaBlocks <= kWorkBudget; }

private:
    struct Cycle {
        size_t offset;  // into m_listings and m_sortedAtoms
        int size;
        std::uint64_t atomsHash;
    };
    // A run of two-partner atoms between two branch atoms of a block.
    struct Chain {
        int end1;
        int end2;       // the branch atoms it joins, as branch numbers
        size_t inner;   // its inner atoms, from end1's side, at m_chainAtoms[inner ..]
        int innerCount;
        int keyBit;     // its bit in a counted cycle's key, if it has inner atoms
    };
    struct Frame {
        int branch;
        int next;  // next place in the branch's chains to try
        bool closed;  // a circuit back to the root was found below it
    };

    bool countSeparateRings();
    void findBlocks();
    void searchBlock(const int* edges, int edgeCount);
    void clearBlock(const int* edges, int edgeCount);
    Chain followChain(int edge, int from);
    void findCircuitsFrom(int root);
    void unblock(int branch);
    void addCircuit(int root);
    void addCycle();
    int findCycle(const int* sortedAtoms, int size, std::uint64_t atomsHash) const;
    void insertIntoTable(int cycle);
    bool overBudget() const { return m_gaveUp || m_work > kWorkBudget; }

    const RingGraph* m_graph = nullptr;
    const RingGraph::SimpleGraph* m_core = nullptr;
    bool m_listCycles = false;
    // Counting, cycles of this block are keys (m_keys) rather than atoms.
    bool m_keyed = false;
    long m_work = 0;
    long m_count = 0;
    bool m_gaveUp = false;
    // Counting: the blocks of two fused rings it did not search.
    long m_thetaBlocks = 0;
    std::vector<std::uint64_t> m_keys;

    // Tarjan's blocks of the ring part: block k is the edges at
    // m_blockEdges[m_blockEnds[k - 1] .. m_blockEnds[k] - 1].
    std::vector<int> m_blockEdges;
    std::vector<int> m_blockEnds;
    std::vector<int> m_discovered;
    std::vector<int> m_low;
    struct BlockFrame {
        int atom;
        int parentEdge;
        int next;  // next place in the atom's incident edges
    };
    std::vector<BlockFrame> m_blockFrames;
    std::vector<int> m_edgeStack;

    // The block searched: its atoms' partners in it, its edges, its branch
    // atoms (their core atoms, and the branch number of each core atom or
    // -1) and its chains, with each branch atom's chains in m_chainsAt.
    std::vector<int> m_blockDegree;
    std::vector<char> m_inBlock;
    std::vector<char> m_followed;
    std::vector<int> m_branchAtoms;
    std::vector<int> m_branchOf;
    std::vector<Chain> m_chains;
    std::vector<int> m_chainAtoms;
    std::vector<int> m_chainsStart;
    std::vector<int> m_chainsAt;

    // Johnson's search from one root: the path as branch frames and the
    // chains taken, the blocked marks and for each blocked branch atom the
    // ones to unblock with it.
    std::vector<Frame> m_path;
    std::vector<int> m_pathChains;
    std::vector<char> m_blocked;
    std::vector<std::vector<int>> m_blockedBy;
    std::vector<int> m_unblock;

    // The cycles found: listings and sorted atom sets side by side, a table
    // of them by atom-set hash (open addressing; -1 free), and the order.
    std::vector<Cycle> m_cycles;
    std::vector<int> m_listings;
    std::vector<int> m_sortedAtoms;
    std::vector<int> m_table;
    std::vector<int> m_order;
    std::vector<int> m_placeOf;
    // Scratch: a cycle's atoms, its listing, the atoms asked for.
    std::vector<int> m_atoms;
    std::vector<int> m_listing;
    std::vector<int> m_query;
};

}  // namespace kelvane
