#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "chemistry/RingGraph.h"

namespace kelvane {

// How many distinct atom sets the rings of a graph have: the atom sets of
// its simple cycles of three or more atoms (repeated bonds between two atoms
// count once).
//
// Cycles are enumerated per biconnected block from its fundamental cycles,
// each run of two-bonded atoms taken as one chain. Scratch memory is kept
// between counts.
class RingAtomSets {
public:
    // The count for graph; -1 when a block has more than maxRank
    // independent rings. maxRank is at most 10.
    long Count(const RingGraph& graph, int maxRank);

private:
    struct Frame {
        int atom;
        int parentEdge;
        int next;
    };

    int other(int edge, int atom) const { return m_graph->Other(edge, atom); }
    void findBlocks();
    int countBlockAtoms(const int* edges, int edgeCount);
    void clearBlockAtoms(const int* edges, int edgeCount);
    void contract(const int* edges, int edgeCount);
    void followChain(int edge, int from);
    void findFundamentalCycles();
    long countContractedAtomSets();
    bool isSimpleCycle(std::uint32_t chains, std::uint32_t& branchAtoms) const;

    // The ring part of the graph counted: every cycle lies in it.
    const RingGraph::SimpleGraph* m_graph = nullptr;

    // The blocks: block k is the edges at m_blockEdges[m_blockEnds[k - 1] .. m_blockEnds[k] - 1].
    std::vector<int> m_blockEdges;
    std::vector<int> m_blockEnds;
    std::vector<int> m_discovered;
    std::vector<int> m_low;
    std::vector<Frame> m_frames;
    std::vector<int> m_edgeStack;

    // One block at a time: each atom's number of block edges (0 outside the
    // block), and for its atoms of three or more the index of that branch
    // atom. A block of rank r has at most 2(r - 1) branch atoms and 3(r - 1)
    // chains between them, so with r up to 10 sets of either fit in 32 bits.
    std::vector<int> m_degree;
    std::vector<int> m_branch;
    std::vector<char> m_followed;
    std::vector<std::pair<int, int>> m_chainEnds;  // the branch atoms a chain joins
    std::vector<std::uint32_t> m_chainsAt;         // the chains of each branch atom
    std::uint32_t m_withInnerAtoms = 0;
    std::vector<std::uint32_t> m_toRoot;
    std::vector<int> m_order;
    std::vector<std::uint32_t> m_fundamental;
    std::vector<std::uint64_t> m_atomSets;
};

}  // namespace kelvane
