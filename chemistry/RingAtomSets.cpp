#include "chemistry/RingAtomSets.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kelvane {

namespace {

// The graph without repeated bonds and bonds of an atom to itself: its edges,
// and for atom a the edges at m_incident[m_start[a] .. m_start[a + 1] - 1].
struct SimpleGraph {
    SimpleGraph(int atomCount, const std::vector<int>& offsets, const std::vector<int>& partners)
    {
        const size_t n = static_cast<size_t>(atomCount);
        std::vector<int> seenFrom(n, -1);
        std::vector<int> degree(n + 1, 0);
        for (int a = 0; a < atomCount; ++a) {
            for (int i = offsets[static_cast<size_t>(a)]; i < offsets[static_cast<size_t>(a) + 1]; ++i) {
                const int b = partners[static_cast<size_t>(i)];
                if (b > a && seenFrom[static_cast<size_t>(b)] != a) {
                    seenFrom[static_cast<size_t>(b)] = a;
                    edges.emplace_back(a, b);
                    ++degree[static_cast<size_t>(a)];
                    ++degree[static_cast<size_t>(b)];
                }
            }
        }
        start.assign(n + 1, 0);
        for (size_t a = 0; a < n; ++a) {
            start[a + 1] = start[a] + degree[a];
        }
        incident.resize(2 * edges.size());
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (size_t e = 0; e < edges.size(); ++e) {
            incident[static_cast<size_t>(fill[static_cast<size_t>(edges[e].first)]++)] = static_cast<int>(e);
            incident[static_cast<size_t>(fill[static_cast<size_t>(edges[e].second)]++)] = static_cast<int>(e);
        }
    }

    int other(int edge, int atom) const
    {
        const std::pair<int, int>& ends = edges[static_cast<size_t>(edge)];
        return ends.first == atom ? ends.second : ends.first;
    }

    std::vector<std::pair<int, int>> edges;
    std::vector<int> start;
    std::vector<int> incident;
};

// The biconnected blocks of the graph (Tarjan, on an explicit stack): block k
// is the edges at blockEdges[blockEnds[k - 1] .. blockEnds[k] - 1].
void findBlocks(const SimpleGraph& graph, std::vector<int>& blockEdges, std::vector<int>& blockEnds)
{
    struct Frame {
        int atom;
        int parentEdge;
        int next;
    };
    const size_t n = graph.start.size() - 1;
    std::vector<int> discovered(n, -1);
    std::vector<int> low(n, 0);
    std::vector<Frame> frames;
    std::vector<int> edgeStack;
    int time = 0;
    for (size_t root = 0; root < n; ++root) {
        if (discovered[root] >= 0) {
            continue;
        }
        discovered[root] = low[root] = time++;
        frames.push_back({static_cast<int>(root), -1, graph.start[root]});
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const size_t v = static_cast<size_t>(frame.atom);
            if (frame.next < graph.start[v + 1]) {
                const int edge = graph.incident[static_cast<size_t>(frame.next++)];
                const int w = graph.other(edge, frame.atom);
                const size_t u = static_cast<size_t>(w);
                if (edge == frame.parentEdge) {
                    continue;
                }
                if (discovered[u] < 0) {
                    edgeStack.push_back(edge);
                    discovered[u] = low[u] = time++;
                    frames.push_back({w, edge, graph.start[u]});
                } else if (discovered[u] < discovered[v]) {
                    edgeStack.push_back(edge);
                    low[v] = std::min(low[v], discovered[u]);
                }
                continue;
            }
            const Frame done = frame;
            frames.pop_back();
            if (frames.empty()) {
                continue;
            }
            const size_t parent = static_cast<size_t>(frames.back().atom);
            low[parent] = std::min(low[parent], low[static_cast<size_t>(done.atom)]);
            if (low[static_cast<size_t>(done.atom)] >= discovered[parent]) {
                int edge;
                do {
                    edge = edgeStack.back();
                    edgeStack.pop_back();
                    blockEdges.push_back(edge);
                } while (edge != done.parentEdge);
                blockEnds.push_back(static_cast<int>(blockEdges.size()));
            }
        }
    }
}

// A block of two or more independent rings with each run of two-bonded atoms
// drawn as one chain between atoms of three or more bonds. A block of rank r
// has at most 2(r - 1) such atoms and 3(r - 1) chains, so with r up to 10
// sets of either fit in 32 bits.
class ContractedBlock {
public:
    ContractedBlock(const SimpleGraph& graph, const int* edges, int edgeCount, std::vector<int>& degree)
    {
        for (int k = 0; k < edgeCount; ++k) {
            ++degree[static_cast<size_t>(graph.edges[static_cast<size_t>(edges[k])].first)];
            ++degree[static_cast<size_t>(graph.edges[static_cast<size_t>(edges[k])].second)];
        }
        std::vector<int> branch(degree.size(), -1);
        for (int k = 0; k < edgeCount; ++k) {
            for (int atom : {graph.edges[static_cast<size_t>(edges[k])].first,
                             graph.edges[static_cast<size_t>(edges[k])].second}) {
                if (degree[static_cast<size_t>(atom)] > 2 && branch[static_cast<size_t>(atom)] < 0) {
                    branch[static_cast<size_t>(atom)] = static_cast<int>(m_incident.size());
                    m_incident.push_back(0);
                }
            }
        }
        // Each chain is followed once, from the branch atom at its lower edge.
        std::vector<bool> followed(graph.edges.size(), false);
        for (int k = 0; k < edgeCount; ++k) {
            const std::pair<int, int>& ends = graph.edges[static_cast<size_t>(edges[k])];
            for (int atom : {ends.first, ends.second}) {
                if (branch[static_cast<size_t>(atom)] >= 0 && !followed[static_cast<size_t>(edges[k])]) {
                    followChain(graph, edges[k], atom, branch, degree, followed);
                }
            }
        }
        for (int k = 0; k < edgeCount; ++k) {
            degree[static_cast<size_t>(graph.edges[static_cast<size_t>(edges[k])].first)] = 0;
            degree[static_cast<size_t>(graph.edges[static_cast<size_t>(edges[k])].second)] = 0;
        }
    }

    // Distinct atom sets over every non-empty sum of fundamental cycles that
    // is one simple cycle. A chain's inner atoms lie on it alone, so a
    // cycle's atoms are given by its branch atoms and its chains with inner
    // atoms.
    long CountAtomSets() const
    {
        const std::vector<std::uint32_t> fundamental = fundamentalCycles();
        std::vector<std::uint64_t> atomSets;
        std::uint32_t sum = 0;
        for (std::uint32_t i = 1; i < std::uint32_t(1) << fundamental.size(); ++i) {
            sum ^= fundamental[static_cast<size_t>(__builtin_ctz(i))];
            std::uint32_t atoms = 0;
            if (isSimpleCycle(sum, atoms)) {
                atomSets.push_back(std::uint64_t(atoms) << 32 | (sum & m_withInnerAtoms));
            }
        }
        std::sort(atomSets.begin(), atomSets.end());
        return static_cast<long>(std::unique(atomSets.begin(), atomSets.end()) - atomSets.begin());
    }

private:
    void followChain(const SimpleGraph& graph, int edge, int from, const std::vector<int>& branch,
                     const std::vector<int>& degree, std::vector<bool>& followed)
    {
        bool innerAtoms = false;
        int atom = graph.other(edge, from);
        followed[static_cast<size_t>(edge)] = true;
        while (branch[static_cast<size_t>(atom)] < 0) {
            innerAtoms = true;
            // The block edge of the atom other than the one it was reached by.
            for (int i = graph.start[static_cast<size_t>(atom)]; i < graph.start[static_cast<size_t>(atom) + 1]; ++i) {
                const int next = graph.incident[static_cast<size_t>(i)];
                const int beyond = graph.other(next, atom);
                if (next != edge && degree[static_cast<size_t>(beyond)] > 0 && !followed[static_cast<size_t>(next)]) {
                    edge = next;
                    break;
                }
            }
            followed[static_cast<size_t>(edge)] = true;
            atom = graph.other(edge, atom);
        }
        const std::uint32_t chain = std::uint32_t(1) << m_ends.size();
        m_ends.emplace_back(branch[static_cast<size_t>(from)], branch[static_cast<size_t>(atom)]);
        m_incident[static_cast<size_t>(m_ends.back().first)] |= chain;
        m_incident[static_cast<size_t>(m_ends.back().second)] |= chain;
        if (innerAtoms) {
            m_withInnerAtoms |= chain;
        }
    }

    std::vector<std::uint32_t> fundamentalCycles() const
    {
        // The tree path of every branch atom to branch atom 0, as chain bits.
        std::vector<std::uint32_t> toRoot(m_incident.size(), 0);
        std::vector<bool> reached(m_incident.size(), false);
        std::uint32_t tree = 0;
        std::vector<int> order(1, 0);
        reached[0] = true;
        for (size_t head = 0; head < order.size(); ++head) {
            const int a = order[head];
            for (std::uint32_t bits = m_incident[static_cast<size_t>(a)]; bits; bits &= bits - 1) {
                const int chain = __builtin_ctz(bits);
                const std::pair<int, int>& ends = m_ends[static_cast<size_t>(chain)];
                const int b = ends.first == a ? ends.second : ends.first;
                if (!reached[static_cast<size_t>(b)]) {
                    reached[static_cast<size_t>(b)] = true;
                    toRoot[static_cast<size_t>(b)] = toRoot[static_cast<size_t>(a)] ^ (std::uint32_t(1) << chain);
                    tree |= std::uint32_t(1) << chain;
                    order.push_back(b);
                }
            }
        }
        std::vector<std::uint32_t> cycles;
        for (size_t chain = 0; chain < m_ends.size(); ++chain) {
            if (!(tree >> chain & 1)) {
                cycles.push_back(toRoot[static_cast<size_t>(m_ends[chain].first)] ^
                                 toRoot[static_cast<size_t>(m_ends[chain].second)] ^ (std::uint32_t(1) << chain));
            }
        }
        return cycles;
    }

    // Every branch atom touched has two chains of the sum, and following them
    // from the first chain takes every chain of the sum.
    bool isSimpleCycle(std::uint32_t chains, std::uint32_t& atoms) const
    {
        atoms = 0;
        for (size_t a = 0; a < m_incident.size(); ++a) {
            const int degree = __builtin_popcount(chains & m_incident[a]);
            if (degree != 0 && degree != 2) {
                return false;
            }
            atoms |= std::uint32_t(degree != 0) << a;
        }
        const int first = __builtin_ctz(chains);
        const int start = m_ends[static_cast<size_t>(first)].first;
        int atom = m_ends[static_cast<size_t>(first)].second;
        std::uint32_t taken = std::uint32_t(1) << first;
        while (atom != start) {
            const int chain = __builtin_ctz(chains & m_incident[static_cast<size_t>(atom)] & ~taken);
            taken |= std::uint32_t(1) << chain;
            const std::pair<int, int>& ends = m_ends[static_cast<size_t>(chain)];
            atom = ends.first == atom ? ends.second : ends.first;
        }
        return taken == chains;
    }

    std::vector<std::pair<int, int>> m_ends;  // the branch atoms a chain joins
    std::vector<std::uint32_t> m_incident;    // the chains of each branch atom
    std::uint32_t m_withInnerAtoms = 0;
};

}  // namespace

long CountRingAtomSets(int atomCount, const std::vector<int>& offsets, const std::vector<int>& partners, int maxRank)
{
    long count = 0;
    for (int a = 0; a < atomCount; ++a) {
        const auto first = partners.begin() + offsets[static_cast<size_t>(a)];
        const auto last = partners.begin() + offsets[static_cast<size_t>(a) + 1];
        count += std::find(first, last, a) != last;
    }
    const SimpleGraph graph(atomCount, offsets, partners);
    std::vector<int> blockEdges;
    std::vector<int> blockEnds;
    findBlocks(graph, blockEdges, blockEnds);
    std::vector<int> degree(static_cast<size_t>(atomCount), 0);
    int begin = 0;
    for (int end : blockEnds) {
        // A block of e bonds is a tree (one bond) or has e - atoms + 1 rings.
        const int edgeCount = end - begin;
        const int* edges = blockEdges.data() + begin;
        begin = end;
        if (edgeCount < 3) {
            continue;
        }
        int blockAtoms = 0;
        for (int k = 0; k < edgeCount; ++k) {
            for (int atom : {graph.edges[static_cast<size_t>(edges[k])].first,
                             graph.edges[static_cast<size_t>(edges[k])].second}) {
                blockAtoms += degree[static_cast<size_t>(atom)]++ == 0;
            }
        }
        for (int k = 0; k < edgeCount; ++k) {
            degree[static_cast<size_t>(graph.edges[static_cast<size_t>(edges[k])].first)] = 0;
            degree[static_cast<size_t>(graph.edges[static_cast<size_t>(edges[k])].second)] = 0;
        }
        const int rank = edgeCount - blockAtoms + 1;
        if (rank > maxRank) {
            return -1;
        }
        count += rank == 1 ? 1 : ContractedBlock(graph, edges, edgeCount, degree).CountAtomSets();
    }
    return count;
}

}  // namespace kelvane
