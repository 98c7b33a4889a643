#include "chemistry/RingAtomSets.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kelvane {

namespace {

using Bits = std::vector<std::uint64_t>;

struct SimpleGraph {
    std::vector<std::pair<int, int>> edges;
    std::vector<std::vector<std::pair<int, int>>> partners;  // (partner, edge)
};

SimpleGraph simpleGraph(int atomCount, const std::vector<int>& offsets, const std::vector<int>& partners)
{
    SimpleGraph graph;
    graph.partners.resize(static_cast<size_t>(atomCount));
    std::vector<int> seenFrom(static_cast<size_t>(atomCount), -1);
    for (int a = 0; a < atomCount; ++a) {
        for (int i = offsets[static_cast<size_t>(a)]; i < offsets[static_cast<size_t>(a) + 1]; ++i) {
            const int b = partners[static_cast<size_t>(i)];
            if (b <= a || seenFrom[static_cast<size_t>(b)] == a) {
                continue;
            }
            seenFrom[static_cast<size_t>(b)] = a;
            const int id = static_cast<int>(graph.edges.size());
            graph.edges.emplace_back(a, b);
            graph.partners[static_cast<size_t>(a)].emplace_back(b, id);
            graph.partners[static_cast<size_t>(b)].emplace_back(a, id);
        }
    }
    return graph;
}

// The biconnected blocks of the graph as lists of edges (Tarjan, on an
// explicit stack).
std::vector<std::vector<int>> blocks(const SimpleGraph& graph)
{
    struct Frame {
        int atom;
        int parentEdge;
        size_t next;
    };
    const size_t n = graph.partners.size();
    std::vector<int> discovered(n, -1);
    std::vector<int> low(n, 0);
    std::vector<Frame> frames;
    std::vector<int> edgeStack;
    std::vector<std::vector<int>> result;
    int time = 0;
    for (size_t root = 0; root < n; ++root) {
        if (discovered[root] >= 0) {
            continue;
        }
        discovered[root] = low[root] = time++;
        frames.push_back({static_cast<int>(root), -1, 0});
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const size_t v = static_cast<size_t>(frame.atom);
            if (frame.next < graph.partners[v].size()) {
                const auto [w, edge] = graph.partners[v][frame.next++];
                const size_t u = static_cast<size_t>(w);
                if (edge == frame.parentEdge) {
                    continue;
                }
                if (discovered[u] < 0) {
                    edgeStack.push_back(edge);
                    discovered[u] = low[u] = time++;
                    frames.push_back({w, edge, 0});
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
                std::vector<int> block;
                int edge;
                do {
                    edge = edgeStack.back();
                    edgeStack.pop_back();
                    block.push_back(edge);
                } while (edge != done.parentEdge);
                result.push_back(std::move(block));
            }
        }
    }
    return result;
}

class BlockCycles {
public:
    BlockCycles(const SimpleGraph& graph, const std::vector<int>& blockEdges) : m_edges(blockEdges.size())
    {
        std::vector<int> local(graph.partners.size(), -1);
        for (size_t k = 0; k < blockEdges.size(); ++k) {
            const auto& ends = graph.edges[static_cast<size_t>(blockEdges[k])];
            for (int atom : {ends.first, ends.second}) {
                if (local[static_cast<size_t>(atom)] < 0) {
                    local[static_cast<size_t>(atom)] = m_atomCount++;
                }
            }
            m_edges[k] = {local[static_cast<size_t>(ends.first)], local[static_cast<size_t>(ends.second)]};
        }
    }

    int Rank() const { return static_cast<int>(m_edges.size()) - m_atomCount + 1; }

    // Distinct atom sets over every non-empty sum of fundamental cycles that
    // is one simple cycle.
    long CountAtomSets()
    {
        const std::vector<Bits> fundamental = fundamentalCycles();
        const size_t combinations = size_t(1) << fundamental.size();
        Bits sum(words(m_edges.size()), 0);
        std::vector<Bits> atomSets;
        m_degree.assign(static_cast<size_t>(m_atomCount), 0);
        m_incident.assign(static_cast<size_t>(m_atomCount) * 2, -1);
        for (size_t i = 1; i < combinations; ++i) {
            const Bits& change = fundamental[static_cast<size_t>(__builtin_ctzll(i))];
            for (size_t w = 0; w < sum.size(); ++w) {
                sum[w] ^= change[w];
            }
            Bits atoms;
            if (isSimpleCycle(sum, atoms)) {
                atomSets.push_back(std::move(atoms));
            }
        }
        std::sort(atomSets.begin(), atomSets.end());
        return static_cast<long>(std::unique(atomSets.begin(), atomSets.end()) - atomSets.begin());
    }

private:
    static size_t words(size_t bits) { return (bits + 63) / 64; }
    static void flip(Bits& bits, size_t bit) { bits[bit / 64] ^= 1ull << (bit % 64); }

    std::vector<Bits> fundamentalCycles() const
    {
        std::vector<std::vector<std::pair<int, int>>> partners(static_cast<size_t>(m_atomCount));
        for (size_t k = 0; k < m_edges.size(); ++k) {
            partners[static_cast<size_t>(m_edges[k].first)].emplace_back(m_edges[k].second, static_cast<int>(k));
            partners[static_cast<size_t>(m_edges[k].second)].emplace_back(m_edges[k].first, static_cast<int>(k));
        }
        // The tree path of every atom to atom 0, as edge bits.
        std::vector<Bits> toRoot(static_cast<size_t>(m_atomCount));
        std::vector<bool> inTree(m_edges.size(), false);
        std::vector<int> order(1, 0);
        toRoot[0].assign(words(m_edges.size()), 0);
        for (size_t head = 0; head < order.size(); ++head) {
            const int a = order[head];
            for (const auto& [b, edge] : partners[static_cast<size_t>(a)]) {
                if (toRoot[static_cast<size_t>(b)].empty()) {
                    toRoot[static_cast<size_t>(b)] = toRoot[static_cast<size_t>(a)];
                    flip(toRoot[static_cast<size_t>(b)], static_cast<size_t>(edge));
                    inTree[static_cast<size_t>(edge)] = true;
                    order.push_back(b);
                }
            }
        }
        std::vector<Bits> cycles;
        for (size_t k = 0; k < m_edges.size(); ++k) {
            if (inTree[k]) {
                continue;
            }
            Bits cycle = toRoot[static_cast<size_t>(m_edges[k].first)];
            const Bits& other = toRoot[static_cast<size_t>(m_edges[k].second)];
            for (size_t w = 0; w < cycle.size(); ++w) {
                cycle[w] ^= other[w];
            }
            flip(cycle, k);
            cycles.push_back(std::move(cycle));
        }
        return cycles;
    }

    // Every atom touched has degree 2 and the edges form one closed walk.
    bool isSimpleCycle(const Bits& edges, Bits& atoms)
    {
        std::vector<int> chosen;
        for (size_t w = 0; w < edges.size(); ++w) {
            for (std::uint64_t bits = edges[w]; bits; bits &= bits - 1) {
                chosen.push_back(static_cast<int>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
            }
        }
        bool regular = true;
        std::vector<int> touched;
        for (int edge : chosen) {
            for (int atom : {m_edges[static_cast<size_t>(edge)].first, m_edges[static_cast<size_t>(edge)].second}) {
                int& degree = m_degree[static_cast<size_t>(atom)];
                if (degree == 0) {
                    touched.push_back(atom);
                }
                if (degree < 2) {
                    m_incident[static_cast<size_t>(atom) * 2 + static_cast<size_t>(degree)] = edge;
                }
                regular = regular && ++degree <= 2;
            }
        }
        regular = regular && touched.size() == chosen.size();
        bool closed = false;
        if (regular) {
            // Follow the cycle from the first edge; it must take every edge.
            const int start = m_edges[static_cast<size_t>(chosen[0])].first;
            int atom = start;
            int edge = chosen[0];
            size_t steps = 0;
            do {
                const auto& ends = m_edges[static_cast<size_t>(edge)];
                atom = ends.first == atom ? ends.second : ends.first;
                const int* incident = &m_incident[static_cast<size_t>(atom) * 2];
                edge = incident[0] == edge ? incident[1] : incident[0];
                ++steps;
            } while (atom != start && steps <= chosen.size());
            closed = steps == chosen.size();
        }
        if (closed) {
            atoms.assign(words(static_cast<size_t>(m_atomCount)), 0);
            for (int a : touched) {
                flip(atoms, static_cast<size_t>(a));
            }
        }
        for (int a : touched) {
            m_degree[static_cast<size_t>(a)] = 0;
        }
        return closed;
    }

    std::vector<std::pair<int, int>> m_edges;
    int m_atomCount = 0;
    std::vector<int> m_degree;
    std::vector<int> m_incident;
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
    const SimpleGraph graph = simpleGraph(atomCount, offsets, partners);
    for (const std::vector<int>& blockEdges : blocks(graph)) {
        if (blockEdges.size() < 3) {
            continue;
        }
        BlockCycles block(graph, blockEdges);
        if (block.Rank() > maxRank) {
            return -1;
        }
        count += block.CountAtomSets();
    }
    return count;
}

}  // namespace kelvane
