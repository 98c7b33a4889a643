#include "chemistry/RingAtomSets.h"

#include <algorithm>

namespace kelvane {

long RingAtomSets::Count(const RingGraph& graph, int maxRank)
{
    long count = 0;
    m_graph = &graph.GetCore();
    const size_t atomCount = static_cast<size_t>(m_graph->GetAtomCount());
    findBlocks();
    m_degree.assign(atomCount, 0);
    m_branch.assign(atomCount, -1);
    m_followed.assign(m_graph->edges.size(), 0);
    int begin = 0;
    for (int end : m_blockEnds) {
        const int* edges = m_blockEdges.data() + begin;
        const int edgeCount = end - begin;
        begin = end;
        // A block of one bond holds no ring; any other has e - atoms + 1.
        if (edgeCount < 3) {
            continue;
        }
        const int rank = edgeCount - countBlockAtoms(edges, edgeCount) + 1;
        if (rank > maxRank) {
            return -1;
        }
        if (rank == 1) {
            ++count;
        } else {
            contract(edges, edgeCount);
            findFundamentalCycles();
            count += countContractedAtomSets();
        }
        clearBlockAtoms(edges, edgeCount);
    }
    return count;
}

// Tarjan's biconnected blocks, on an explicit stack.
void RingAtomSets::findBlocks()
{
    const std::vector<int>& start = m_graph->start;
    const size_t n = start.size() - 1;
    m_blockEdges.clear();
    m_blockEnds.clear();
    m_frames.clear();
    m_edgeStack.clear();
    m_discovered.assign(n, -1);
    m_low.assign(n, 0);
    int time = 0;
    for (size_t root = 0; root < n; ++root) {
        if (m_discovered[root] >= 0) {
            continue;
        }
        m_discovered[root] = m_low[root] = time++;
        m_frames.push_back({static_cast<int>(root), -1, start[root]});
        while (!m_frames.empty()) {
            Frame& frame = m_frames.back();
            const size_t v = static_cast<size_t>(frame.atom);
            if (frame.next < start[v + 1]) {
                const int edge = m_graph->incident[static_cast<size_t>(frame.next++)];
                const int w = other(edge, frame.atom);
                const size_t u = static_cast<size_t>(w);
                if (edge == frame.parentEdge) {
                    continue;
                }
                if (m_discovered[u] < 0) {
                    m_edgeStack.push_back(edge);
                    m_discovered[u] = m_low[u] = time++;
                    m_frames.push_back({w, edge, start[u]});
                } else if (m_discovered[u] < m_discovered[v]) {
                    m_edgeStack.push_back(edge);
                    m_low[v] = std::min(m_low[v], m_discovered[u]);
                }
                continue;
            }
            const Frame done = frame;
            m_frames.pop_back();
            if (m_frames.empty()) {
                continue;
            }
            const size_t parent = static_cast<size_t>(m_frames.back().atom);
            m_low[parent] = std::min(m_low[parent], m_low[static_cast<size_t>(done.atom)]);
            if (m_low[static_cast<size_t>(done.atom)] >= m_discovered[parent]) {
                int edge;
                do {
                    edge = m_edgeStack.back();
                    m_edgeStack.pop_back();
                    m_blockEdges.push_back(edge);
                } while (edge != done.parentEdge);
                m_blockEnds.push_back(static_cast<int>(m_blockEdges.size()));
            }
        }
    }
}

// Sets the block degree of the block's atoms and gives their number.
int RingAtomSets::countBlockAtoms(const int* edges, int edgeCount)
{
    int atoms = 0;
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = m_graph->edges[static_cast<size_t>(edges[k])];
        atoms += m_degree[static_cast<size_t>(ends.first)]++ == 0;
        atoms += m_degree[static_cast<size_t>(ends.second)]++ == 0;
    }
    return atoms;
}

// Clears the block degrees and branch indices of the block's atoms.
void RingAtomSets::clearBlockAtoms(const int* edges, int edgeCount)
{
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = m_graph->edges[static_cast<size_t>(edges[k])];
        for (int atom : {ends.first, ends.second}) {
            m_degree[static_cast<size_t>(atom)] = 0;
            m_branch[static_cast<size_t>(atom)] = -1;
        }
    }
}

// The block's chains between its branch atoms.
void RingAtomSets::contract(const int* edges, int edgeCount)
{
    m_chainEnds.clear();
    m_chainsAt.clear();
    m_withInnerAtoms = 0;
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = m_graph->edges[static_cast<size_t>(edges[k])];
        for (int atom : {ends.first, ends.second}) {
            if (m_degree[static_cast<size_t>(atom)] > 2 && m_branch[static_cast<size_t>(atom)] < 0) {
                m_branch[static_cast<size_t>(atom)] = static_cast<int>(m_chainsAt.size());
                m_chainsAt.push_back(0);
            }
        }
    }
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = m_graph->edges[static_cast<size_t>(edges[k])];
        for (int atom : {ends.first, ends.second}) {
            if (m_branch[static_cast<size_t>(atom)] >= 0 && !m_followed[static_cast<size_t>(edges[k])]) {
                followChain(edges[k], atom);
            }
        }
    }
}

// The chain that leaves branch atom from by edge, up to the next branch atom.
void RingAtomSets::followChain(int edge, int from)
{
    bool innerAtoms = false;
    int atom = other(edge, from);
    m_followed[static_cast<size_t>(edge)] = 1;
    while (m_branch[static_cast<size_t>(atom)] < 0) {
        innerAtoms = true;
        // The atom's other block edge: edges to atoms of the block are block edges.
        for (int i = m_graph->start[static_cast<size_t>(atom)]; i < m_graph->start[static_cast<size_t>(atom) + 1]; ++i) {
            const int next = m_graph->incident[static_cast<size_t>(i)];
            if (!m_followed[static_cast<size_t>(next)] && m_degree[static_cast<size_t>(other(next, atom))] > 0) {
                edge = next;
                break;
            }
        }
        m_followed[static_cast<size_t>(edge)] = 1;
        atom = other(edge, atom);
    }
    const std::uint32_t chain = std::uint32_t(1) << m_chainEnds.size();
    m_chainEnds.emplace_back(m_branch[static_cast<size_t>(from)], m_branch[static_cast<size_t>(atom)]);
    m_chainsAt[static_cast<size_t>(m_chainEnds.back().first)] |= chain;
    m_chainsAt[static_cast<size_t>(m_chainEnds.back().second)] |= chain;
    if (innerAtoms) {
        m_withInnerAtoms |= chain;
    }
}

// One cycle per chain outside a breadth-first tree of the branch atoms: the
// chain and the tree paths of its two ends.
void RingAtomSets::findFundamentalCycles()
{
    const std::uint32_t kNotReached = ~std::uint32_t(0);
    m_toRoot.assign(m_chainsAt.size(), kNotReached);
    m_toRoot[0] = 0;
    m_order.assign(1, 0);
    std::uint32_t tree = 0;
    for (size_t head = 0; head < m_order.size(); ++head) {
        const int a = m_order[head];
        for (std::uint32_t bits = m_chainsAt[static_cast<size_t>(a)]; bits; bits &= bits - 1) {
            const int chain = __builtin_ctz(bits);
            const std::pair<int, int>& ends = m_chainEnds[static_cast<size_t>(chain)];
            const int b = ends.first == a ? ends.second : ends.first;
            if (m_toRoot[static_cast<size_t>(b)] == kNotReached) {
                m_toRoot[static_cast<size_t>(b)] = m_toRoot[static_cast<size_t>(a)] ^ (std::uint32_t(1) << chain);
                tree |= std::uint32_t(1) << chain;
                m_order.push_back(b);
            }
        }
    }
    m_fundamental.clear();
    for (size_t chain = 0; chain < m_chainEnds.size(); ++chain) {
        if (!(tree >> chain & 1)) {
            m_fundamental.push_back(m_toRoot[static_cast<size_t>(m_chainEnds[chain].first)] ^
                                    m_toRoot[static_cast<size_t>(m_chainEnds[chain].second)] ^
                                    (std::uint32_t(1) << chain));
        }
    }
}

// Distinct atom sets over every non-empty sum of fundamental cycles that is
// one simple cycle. A chain's inner atoms lie on it alone, so a cycle's atoms
// are given by its branch atoms and its chains with inner atoms.
long RingAtomSets::countContractedAtomSets()
{
    m_atomSets.clear();
    std::uint32_t sum = 0;
    for (std::uint32_t i = 1; i < std::uint32_t(1) << m_fundamental.size(); ++i) {
        sum ^= m_fundamental[static_cast<size_t>(__builtin_ctz(i))];
        std::uint32_t branchAtoms = 0;
        if (isSimpleCycle(sum, branchAtoms)) {
            m_atomSets.push_back(std::uint64_t(branchAtoms) << 32 | (sum & m_withInnerAtoms));
        }
    }
    std::sort(m_atomSets.begin(), m_atomSets.end());
    return static_cast<long>(std::unique(m_atomSets.begin(), m_atomSets.end()) - m_atomSets.begin());
}

// Every branch atom touched has two chains of the sum, and following them
// from the first chain takes every chain of the sum.
bool RingAtomSets::isSimpleCycle(std::uint32_t chains, std::uint32_t& branchAtoms) const
{
    branchAtoms = 0;
    for (size_t a = 0; a < m_chainsAt.size(); ++a) {
        // None of the atom's chains or exactly two: clearing the lowest bit
        // twice leaves nothing, once does not.
        const std::uint32_t touched = chains & m_chainsAt[a];
        const std::uint32_t second = touched & (touched - 1);
        if (touched != 0 && (second == 0 || (second & (second - 1)) != 0)) {
            return false;
        }
        branchAtoms |= std::uint32_t(touched != 0) << a;
    }
    const int first = __builtin_ctz(chains);
    const int start = m_chainEnds[static_cast<size_t>(first)].first;
    int atom = m_chainEnds[static_cast<size_t>(first)].second;
    std::uint32_t taken = std::uint32_t(1) << first;
    while (atom != start) {
        const int chain = __builtin_ctz(chains & m_chainsAt[static_cast<size_t>(atom)] & ~taken);
        taken |= std::uint32_t(1) << chain;
        const std::pair<int, int>& ends = m_chainEnds[static_cast<size_t>(chain)];
        atom = ends.first == atom ? ends.second : ends.first;
    }
    return taken == chains;
}

}  // namespace kelvane
