// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/SmallestRings.h"

#include <algorithm>
#include <cstdint>

namespace kelvane {

namespace {

using Ring = std::vector<int>;

// The ring part of the graph, its atoms renumbered in ascending order.
using RingCore = RingGraph::SimpleGraph;

int countComponents(const RingCore& core)
{
    const int n = core.GetAtomCount();
    std::vector<bool> seen(static_cast<size_t>(n), false);
    std::vector<int> stack;
    int components = 0;
    for (int s = 0; s < n; ++s) {
        if (seen[static_cast<size_t>(s)]) {
            continue;
        }
        ++components;
        seen[static_cast<size_t>(s)] = true;
        stack.push_back(s);
        while (!stack.empty()) {
            const int a = stack.back();
            stack.pop_back();
            for (int i = core.start[static_cast<size_t>(a)]; i < core.start[static_cast<size_t>(a) + 1]; ++i) {
                const int b = core.Other(core.incident[static_cast<size_t>(i)], a);
                if (!seen[static_cast<size_t>(b)]) {
                    seen[static_cast<size_t>(b)] = true;
                    stack.push_back(b);
                }
            }
        }
    }
    return components;
}

// For every root v the shortest-path tree, kept for the whole search: the
// bond from each atom to its lowest-indexed neighbour one step nearer to v
// (-1 for v and unreached atoms), and the reached atoms in breadth-first order.
struct PathTrees {
    int atomCount = 0;
    std::vector<int> towardRoot;  // [root * atomCount + atom]
    std::vector<int> order;       // [root * atomCount + k], k < reachedCount[root]
    std::vector<int> reachedCount;

    const int* toward(int root) const { return &towardRoot[offset(root)]; }
    const int* bfsOrder(int root) const { return &order[offset(root)]; }
    size_t offset(int root) const { return static_cast<size_t>(root) * static_cast<size_t>(atomCount); }
};

// One Horton candidate: root v and the bond (x, y) that closes it.
struct Candidate {
    int length;
    int root;
    int bond;
};

// Breadth-first from every root; fills the trees and appends the candidates
// root by root, each root's in bond order.
std::vector<Candidate> hortonCandidates(const RingCore& core, int ringCount, PathTrees& trees)
{
    const int n = core.GetAtomCount();
    trees.atomCount = n;
    trees.towardRoot.assign(static_cast<size_t>(n) * static_cast<size_t>(n), -1);
    trees.order.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    trees.reachedCount.assign(static_cast<size_t>(n), 0);
    std::vector<int> distance(static_cast<size_t>(n));
    // branch: the root's neighbour through which the tree reaches the atom.
    std::vector<int> branch(static_cast<size_t>(n));
    std::vector<int> parent(static_cast<size_t>(n));
    std::vector<Candidate> candidates;
    // Each root closes a candidate at most with each bond off its tree.
    candidates.reserve(static_cast<size_t>(n) * static_cast<size_t>(ringCount));
    for (int root = 0; root < n; ++root) {
        std::fill(distance.begin(), distance.end(), -1);
        int* order = &trees.order[trees.offset(root)];
        int* toward = &trees.towardRoot[trees.offset(root)];
        int reached = 0;
        distance[static_cast<size_t>(root)] = 0;
        order[reached++] = root;
        // An atom's tree parent is its lowest-indexed partner one step
        // nearer; the atoms one step nearer all come before it in order.
        for (int head = 0; head < reached; ++head) {
            const int a = order[head];
            const int next = distance[static_cast<size_t>(a)] + 1;
            for (int i = core.start[static_cast<size_t>(a)]; i < core.start[static_cast<size_t>(a) + 1]; ++i) {
                const int edge = core.incident[static_cast<size_t>(i)];
                const int partner = core.Other(edge, a);
                const size_t b = static_cast<size_t>(partner);
                if (distance[b] < 0) {
                    distance[b] = next;
                    order[reached++] = partner;
                    parent[b] = a;
                    toward[b] = edge;
                } else if (distance[b] == next && a < parent[b]) {
                    parent[b] = a;
                    toward[b] = edge;
                }
            }
        }
        trees.reachedCount[static_cast<size_t>(root)] = reached;
        for (int k = 1; k < reached; ++k) {
            const size_t a = static_cast<size_t>(order[k]);
            branch[a] = parent[a] == root ? static_cast<int>(a) : branch[static_cast<size_t>(parent[a])];
        }
        for (int id = 0; id < static_cast<int>(core.edges.size()); ++id) {
            const int x = core.edges[static_cast<size_t>(id)].first;
            const int y = core.edges[static_cast<size_t>(id)].second;
            if (x == root || y == root || distance[static_cast<size_t>(x)] < 0 || toward[x] == id ||
                toward[y] == id || branch[static_cast<size_t>(x)] == branch[static_cast<size_t>(y)]) {
                continue;
            }
            candidates.push_back(
                Candidate{distance[static_cast<size_t>(x)] + distance[static_cast<size_t>(y)] + 1, root, id});
        }
    }
    return candidates;
}

// The candidates by ascending length, each length's in the order given.
std::vector<Candidate> byLength(const std::vector<Candidate>& candidates, int atomCount)
{
    std::vector<size_t> start(static_cast<size_t>(atomCount) + 2, 0);
    for (const Candidate& candidate : candidates) {
        ++start[static_cast<size_t>(candidate.length) + 1];
    }
    for (size_t k = 1; k < start.size(); ++k) {
        start[k] += start[k - 1];
    }
    std::vector<Candidate> sorted(candidates.size());
    for (const Candidate& candidate : candidates) {
        sorted[start[static_cast<size_t>(candidate.length)]++] = candidate;
    }
    return sorted;
}

// Linear functions on the cycle space that vanish on every ring kept so far
// and together tell apart all cycles the kept rings do not span: a cycle is
// independent of the kept rings exactly when one of them is odd on it (its
// syndrome is not zero). They start as the bonds off a spanning forest, one
// per ring still to find; keeping a ring uses one up. Stored by bond: bit i
// of a bond's column says whether function i counts that bond.
class CycleWitnesses {
public:
    CycleWitnesses(const RingCore& core, int ringCount)
        : m_stride((static_cast<size_t>(ringCount) + 63) / 64),
          m_count(ringCount),
          m_columns(core.edges.size() * m_stride, 0)
    {
        std::vector<int> parent(static_cast<size_t>(core.GetAtomCount()));
        for (size_t a = 0; a < parent.size(); ++a) {
            parent[a] = static_cast<int>(a);
        }
        auto find = [&](int a) {
            while (parent[static_cast<size_t>(a)] != a) {
                a = parent[static_cast<size_t>(a)] = parent[static_cast<size_t>(parent[static_cast<size_t>(a)])];
            }
            return a;
        };
        int witness = 0;
        for (size_t id = 0; id < core.edges.size(); ++id) {
            const int a = find(core.edges[id].first);
            const int b = find(core.edges[id].second);
            if (a == b) {
                m_columns[id * m_stride + static_cast<size_t>(witness) / 64] |= 1ull << (witness % 64);
                ++witness;
            } else {
                parent[static_cast<size_t>(a)] = b;
            }
        }
    }

    // Words of a syndrome still in use.
    size_t GetWords() const { return (static_cast<size_t>(m_count) + 63) / 64; }

    const std::uint64_t* Column(int bond) const { return &m_columns[static_cast<size_t>(bond) * m_stride]; }

    // Keeps the ring of the non-zero syndrome given (GetWords() words): the
    // functions odd on it become even on it, using up one of them.
    void Keep(const std::uint64_t* syndrome)
    {
        const size_t words = GetWords();
        size_t used = 0;
        while (syndrome[used / 64] == 0) {
            used += 64;
        }
        used += static_cast<size_t>(__builtin_ctzll(syndrome[used / 64]));
        const size_t last = static_cast<size_t>(m_count) - 1;
        for (size_t at = 0; at < m_columns.size(); at += m_stride) {
            std::uint64_t* column = &m_columns[at];
            if ((column[used / 64] >> (used % 64)) & 1) {
                for (size_t w = 0; w < words; ++w) {
                    column[w] ^= syndrome[w];
                }
            }
            // The last function moves into the freed place.
            if ((column[last / 64] >> (last % 64)) & 1) {
                column[last / 64] &= ~(1ull << (last % 64));
                column[used / 64] |= 1ull << (used % 64);
            }
        }
        --m_count;
    }

private:
    size_t m_stride;
    int m_count;
    std::vector<std::uint64_t> m_columns;
};

// Calls visit for every bond of a candidate's cycle.
template <typename Visit>
void forEachBond(const RingCore& core, const PathTrees& trees, const Candidate& candidate, Visit visit)
{
    visit(candidate.bond);
    const int* toward = trees.toward(candidate.root);
    for (int end : {core.edges[static_cast<size_t>(candidate.bond)].first,
                    core.edges[static_cast<size_t>(candidate.bond)].second}) {
        for (int a = end; a != candidate.root; a = core.Other(toward[a], a)) {
            visit(toward[a]);
        }
    }
}

// The syndrome of a candidate, summed along its two tree paths; true when it is not zero.
bool walkSyndrome(const RingCore& core, const PathTrees& trees, const CycleWitnesses& witnesses,
                  const Candidate& candidate, std::uint64_t* syndrome)
{
    const size_t words = witnesses.GetWords();
    std::fill(syndrome, syndrome + words, 0);
    forEachBond(core, trees, candidate, [&](int bond) {
        const std::uint64_t* column = witnesses.Column(bond);
        for (size_t w = 0; w < words; ++w) {
            syndrome[w] ^= column[w];
        }
    });
    return std::any_of(syndrome, syndrome + words, [](std::uint64_t word) { return word != 0; });
}

// For every atom the tree of root reaches, the syndrome of its path to the
// root; sums holds GetWords() words per atom.
void sumPaths(const RingCore& core, const PathTrees& trees, const CycleWitnesses& witnesses, int root,
              std::uint64_t* sums)
{
    const size_t words = witnesses.GetWords();
    const int* toward = trees.toward(root);
    const int* order = trees.bfsOrder(root);
    std::fill(sums + static_cast<size_t>(root) * words, sums + static_cast<size_t>(root + 1) * words, 0);
    for (int k = 1; k < trees.reachedCount[static_cast<size_t>(root)]; ++k) {
        const int a = order[k];
        const int bond = toward[a];
        const std::uint64_t* up = sums + static_cast<size_t>(core.Other(bond, a)) * words;
        const std::uint64_t* column = witnesses.Column(bond);
        std::uint64_t* own = sums + static_cast<size_t>(a) * words;
        for (size_t w = 0; w < words; ++w) {
            own[w] = up[w] ^ column[w];
        }
    }
}

// Whether the candidate's syndrome is not zero, from the path sums of its root.
bool summedSyndrome(const RingCore& core, const CycleWitnesses& witnesses, const std::uint64_t* sums,
                    const Candidate& candidate)
{
    const size_t words = witnesses.GetWords();
    const auto& ends = core.edges[static_cast<size_t>(candidate.bond)];
    const std::uint64_t* x = sums + static_cast<size_t>(ends.first) * words;
    const std::uint64_t* y = sums + static_cast<size_t>(ends.second) * words;
    const std::uint64_t* column = witnesses.Column(candidate.bond);
    std::uint64_t any = 0;
    for (size_t w = 0; w < words; ++w) {
        any |= x[w] ^ y[w] ^ column[w];
    }
    return any != 0;
}

// Scratch memory of one search, kept from length to length.
struct Scratch {
    std::vector<std::uint64_t> sums;  // a syndrome, then one per atom
    std::vector<Candidate> independent;
    std::vector<int> keys;
    std::vector<size_t> order;
    std::vector<size_t> rootStart;
    std::vector<size_t> groups;  // where each root's run of one length starts
    std::vector<char> spanned;
    std::vector<std::pair<std::uint64_t, size_t>> hashes;
    std::vector<size_t> bondMark;
    Ring path;
};

// Work of testing group (one root's run of one length) one by one, in
// path steps: walking each, or summing the root's paths once.
size_t groupCost(const PathTrees& trees, const Candidate* group, size_t count)
{
    const size_t walk = count * static_cast<size_t>(group[0].length);
    return std::min(walk, static_cast<size_t>(trees.reachedCount[static_cast<size_t>(group[0].root)]));
}

// Appends the candidates of group (one root's run of one length) that the
// rings kept leave independent: the others can never be kept.
void keepIndependent(const RingCore& core, const PathTrees& trees, const CycleWitnesses& witnesses,
                     const Candidate* group, size_t count, Scratch& scratch)
{
    std::uint64_t* syndrome = scratch.sums.data();
    if (count * static_cast<size_t>(group[0].length) <=
        static_cast<size_t>(trees.reachedCount[static_cast<size_t>(group[0].root)])) {
        for (size_t k = 0; k < count; ++k) {
            if (walkSyndrome(core, trees, witnesses, group[k], syndrome)) {
                scratch.independent.push_back(group[k]);
            }
        }
        return;
    }
    std::uint64_t* sums = syndrome + witnesses.GetWords();
    sumPaths(core, trees, witnesses, group[0].root, sums);
    for (size_t k = 0; k < count; ++k) {
        if (summedSyndrome(core, witnesses, sums, group[k])) {
            scratch.independent.push_back(group[k]);
        }
    }
}

// Drops from pending[first ..] the candidates the rings kept span, keeping
// the order of the others; each root's paths are summed once.
void dropSpanned(const RingCore& core, const PathTrees& trees, const CycleWitnesses& witnesses,
                 std::vector<Candidate>& pending, size_t first, Scratch& scratch)
{
    const size_t n = static_cast<size_t>(core.GetAtomCount());
    std::vector<size_t>& start = scratch.rootStart;
    start.assign(n + 1, 0);
    for (size_t k = first; k < pending.size(); ++k) {
        ++start[static_cast<size_t>(pending[k].root) + 1];
    }
    for (size_t a = 1; a <= n; ++a) {
        start[a] += start[a - 1];
    }
    std::vector<size_t>& byRoot = scratch.order;
    byRoot.resize(pending.size() - first);
    for (size_t k = first; k < pending.size(); ++k) {
        byRoot[start[static_cast<size_t>(pending[k].root)]++] = k;
    }
    scratch.spanned.assign(pending.size(), 0);
    std::uint64_t* sums = scratch.sums.data() + witnesses.GetWords();
    for (size_t at = 0; at < byRoot.size();) {
        const int root = pending[byRoot[at]].root;
        sumPaths(core, trees, witnesses, root, sums);
        for (; at < byRoot.size() && pending[byRoot[at]].root == root; ++at) {
            scratch.spanned[byRoot[at]] = !summedSyndrome(core, witnesses, sums, pending[byRoot[at]]);
        }
    }
    size_t kept = first;
    for (size_t k = first; k < pending.size(); ++k) {
        if (!scratch.spanned[k]) {
            pending[kept++] = pending[k];
        }
    }
    pending.resize(kept);
}

// The key a candidate sorts by, 2 * length atoms: its atoms in ascending
// order, then its listing (from the lowest atom, toward the lower of its
// two neighbours). path: scratch.
void writeKey(const RingGraph& graph, const PathTrees& trees, const Candidate& candidate, Ring& path, int* key)
{
    const RingCore& core = graph.GetCore();
    const int* toward = trees.toward(candidate.root);
    const int x = core.edges[static_cast<size_t>(candidate.bond)].first;
    const int y = core.edges[static_cast<size_t>(candidate.bond)].second;
    path.clear();
    // x up to the root, reversed to run root .. x; then y up to just below the root.
    for (int a = x; a != candidate.root; a = core.Other(toward[a], a)) {
        path.push_back(graph.CoreAtom(a));
    }
    path.push_back(graph.CoreAtom(candidate.root));
    std::reverse(path.begin(), path.end());
    for (int a = y; a != candidate.root; a = core.Other(toward[a], a)) {
        path.push_back(graph.CoreAtom(a));
    }
    const int n = static_cast<int>(path.size());
    const int low = static_cast<int>(std::min_element(path.begin(), path.end()) - path.begin());
    const int forward = path[static_cast<size_t>((low + 1) % n)];
    const int backward = path[static_cast<size_t>((low + n - 1) % n)];
    const int step = forward < backward ? 1 : n - 1;
    int* listing = key + n;
    for (int k = 0, i = low; k < n; ++k, i = (i + step) % n) {
        listing[k] = path[static_cast<size_t>(i)];
    }
    std::sort(path.begin(), path.end());
    std::copy(path.begin(), path.end(), key);
}

// Drops from scratch.independent all but one copy of each cycle (a cycle
// is found once from each root whose paths run along it): copies are told
// by a hash of their bonds and then compared bond by bond.
void dropCopies(const RingCore& core, const PathTrees& trees, Scratch& scratch)
{
    std::vector<Candidate>& cycles = scratch.independent;
    std::vector<std::pair<std::uint64_t, size_t>>& hashes = scratch.hashes;
    hashes.clear();
    for (size_t k = 0; k < cycles.size(); ++k) {
        std::uint64_t hash = 0;
        forEachBond(core, trees, cycles[k], [&](int bond) { hash ^= mixHash(static_cast<std::uint64_t>(bond)); });
        hashes.emplace_back(hash, k);
    }
    std::sort(hashes.begin(), hashes.end());
    std::vector<size_t>& mark = scratch.bondMark;
    mark.assign(core.edges.size(), 0);
    std::vector<char>& copy = scratch.spanned;
    copy.assign(cycles.size(), 0);
    for (size_t first = 0; first < hashes.size();) {
        size_t last = first + 1;
        for (; last < hashes.size() && hashes[last].first == hashes[first].first; ++last) {
        }
        if (last - first > 1) {
            forEachBond(core, trees, cycles[hashes[first].second],
                        [&](int bond) { mark[static_cast<size_t>(bond)] = first + 1; });
            for (size_t k = first + 1; k < last; ++k) {
                bool same = true;
                forEachBond(core, trees, cycles[hashes[k].second],
                            [&](int bond) { same = same && mark[static_cast<size_t>(bond)] == first + 1; });
                copy[hashes[k].second] = same;
            }
        }
        first = last;
    }
    size_t kept = 0;
    for (size_t k = 0; k < cycles.size(); ++k) {
        if (!copy[k]) {
            cycles[kept++] = cycles[k];
        }
    }
    cycles.resize(kept);
}

// Keeps, in key order, those of one length's independent candidates that
// stay independent of the rings kept, until ringCount rings are kept.
void keepInOrder(const RingGraph& graph, const PathTrees& trees, int length, size_t ringCount,
                 CycleWitnesses& witnesses, Scratch& scratch, std::vector<Ring>& rings)
{
    const RingCore& core = graph.GetCore();
    dropCopies(core, trees, scratch);
    const size_t keyLength = 2 * static_cast<size_t>(length);
    const size_t count = scratch.independent.size();
    scratch.keys.resize(count * keyLength);
    scratch.order.resize(count);
    for (size_t k = 0; k < count; ++k) {
        writeKey(graph, trees, scratch.independent[k], scratch.path, &scratch.keys[k * keyLength]);
        scratch.order[k] = k;
    }
    const int* keys = scratch.keys.data();
    std::sort(scratch.order.begin(), scratch.order.end(), [&](size_t a, size_t b) {
        return std::lexicographical_compare(keys + a * keyLength, keys + (a + 1) * keyLength, keys + b * keyLength,
                                            keys + (b + 1) * keyLength);
    });
    for (size_t k = 0; k < count && rings.size() < ringCount; ++k) {
        const int* key = keys + scratch.order[k] * keyLength;
        if (k > 0 && std::equal(key, key + keyLength, keys + scratch.order[k - 1] * keyLength)) {
            continue;
        }
        std::uint64_t* syndrome = scratch.sums.data();
        if (walkSyndrome(core, trees, witnesses, scratch.independent[scratch.order[k]], syndrome)) {
            witnesses.Keep(syndrome);
            rings.emplace_back(key + length, key + keyLength);
        }
    }
}

// Candidates the rings of smaller length already span are never kept.
// They are dropped length by length, or, once that has cost a quarter of
// what testing all pending candidates at once would, from all lengths left.
struct Filter {
    size_t treeSteps = 0;   // atoms over all trees: the path sums of a whole test
    size_t filteredAt = 0;  // rings kept when the pending candidates were last all tested
    size_t spent = 0;       // path steps spent on single lengths since
};

// Puts into scratch.independent those candidates of the length at
// pending[first] that the kept rings leave independent; returns where the
// next length starts.
size_t independentOfLength(const RingCore& core, const PathTrees& trees, const CycleWitnesses& witnesses,
                           size_t kept, std::vector<Candidate>& pending, size_t first, Filter& filter,
                           Scratch& scratch)
{
    const int length = pending[first].length;
    size_t last = first;
    size_t cost = 0;
    std::vector<size_t>& groups = scratch.groups;
    groups.clear();
    while (last < pending.size() && pending[last].length == length) {
        groups.push_back(last);
        const int root = pending[last].root;
        for (; last < pending.size() && pending[last].length == length && pending[last].root == root; ++last) {
        }
        cost += groupCost(trees, &pending[groups.back()], last - groups.back());
    }
    groups.push_back(last);
    scratch.independent.clear();
    if (filter.filteredAt != kept && 4 * (filter.spent + cost) >= filter.treeSteps + (pending.size() - first)) {
        dropSpanned(core, trees, witnesses, pending, first, scratch);
        filter.filteredAt = kept;
        filter.spent = 0;
        for (last = first; last < pending.size() && pending[last].length == length; ++last) {
        }
    }
    if (filter.filteredAt == kept) {
        scratch.independent.assign(pending.begin() + static_cast<std::ptrdiff_t>(first),
                                   pending.begin() + static_cast<std::ptrdiff_t>(last));
        return last;
    }
    filter.spent += cost;
    for (size_t g = 0; g + 1 < groups.size(); ++g) {
        keepIndependent(core, trees, witnesses, &pending[groups[g]], groups[g + 1] - groups[g], scratch);
    }
    return last;
}

}  // namespace

std::vector<Ring> SmallestSetOfSmallestRings(const RingGraph& graph)
{
    std::vector<Ring> rings;
    const RingCore& core = graph.GetCore();
    const int n = core.GetAtomCount();
    const int ringCount = core.GetEdgeCount() - n + countComponents(core);
    if (ringCount <= 0) {
        return rings;
    }
    PathTrees trees;
    std::vector<Candidate> pending = byLength(hortonCandidates(core, ringCount, trees), n);
    CycleWitnesses witnesses(core, ringCount);
    Scratch scratch;
    scratch.sums.resize((static_cast<size_t>(n) + 1) * witnesses.GetWords());
    const size_t wanted = static_cast<size_t>(ringCount);
    Filter filter;
    for (int reached : trees.reachedCount) {
        filter.treeSteps += static_cast<size_t>(reached);
    }
    for (size_t first = 0; first < pending.size() && rings.size() < wanted;) {
        const size_t last = independentOfLength(core, trees, witnesses, rings.size(), pending, first, filter, scratch);
        keepInOrder(graph, trees, pending[first].length, wanted, witnesses, scratch, rings);
        first = last;
    }
    return rings;
}

}  // namespace kelvane
