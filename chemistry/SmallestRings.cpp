#include "chemistry/SmallestRings.h"

#include <algorithm>
#include <cstdint>

namespace kelvane {

namespace {

using Ring = std::vector<int>;

// The graph reduced to its ring part (the 2-core), atoms and bonds renumbered
// in ascending order of the original indices, so orders carry over.
struct RingCore {
    std::vector<int> atoms;                     // core index -> atom index
    std::vector<std::pair<int, int>> bonds;     // core bonds, ends as core indices
    std::vector<std::vector<std::pair<int, int>>> partners;  // (partner, bond), ascending partner
    int componentCount = 0;
};

std::vector<std::pair<int, int>> simpleBonds(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    std::vector<std::pair<int, int>> simple;
    for (const auto& bond : bonds) {
        int a = bond.first;
        int b = bond.second;
        if (a < 0 || b < 0 || a >= atomCount || b >= atomCount || a == b) {
            continue;
        }
        simple.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(simple.begin(), simple.end());
    simple.erase(std::unique(simple.begin(), simple.end()), simple.end());
    return simple;
}

// Strips atoms of degree below 2 until none is left: what remains holds every ring.
std::vector<bool> ringPart(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    std::vector<int> degree(static_cast<size_t>(atomCount), 0);
    std::vector<std::vector<int>> partners(static_cast<size_t>(atomCount));
    for (const auto& bond : bonds) {
        ++degree[static_cast<size_t>(bond.first)];
        ++degree[static_cast<size_t>(bond.second)];
        partners[static_cast<size_t>(bond.first)].push_back(bond.second);
        partners[static_cast<size_t>(bond.second)].push_back(bond.first);
    }
    std::vector<bool> inCore(static_cast<size_t>(atomCount), true);
    std::vector<int> strip;
    for (int a = 0; a < atomCount; ++a) {
        if (degree[static_cast<size_t>(a)] < 2) {
            strip.push_back(a);
        }
    }
    while (!strip.empty()) {
        const int a = strip.back();
        strip.pop_back();
        if (!inCore[static_cast<size_t>(a)]) {
            continue;
        }
        inCore[static_cast<size_t>(a)] = false;
        for (int b : partners[static_cast<size_t>(a)]) {
            if (inCore[static_cast<size_t>(b)] && --degree[static_cast<size_t>(b)] < 2) {
                strip.push_back(b);
            }
        }
    }
    return inCore;
}

int countComponents(const RingCore& core)
{
    const int n = static_cast<int>(core.atoms.size());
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
            for (const auto& partner : core.partners[static_cast<size_t>(a)]) {
                if (!seen[static_cast<size_t>(partner.first)]) {
                    seen[static_cast<size_t>(partner.first)] = true;
                    stack.push_back(partner.first);
                }
            }
        }
    }
    return components;
}

RingCore buildCore(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    const std::vector<std::pair<int, int>> simple = simpleBonds(atomCount, bonds);
    const std::vector<bool> inCore = ringPart(atomCount, simple);
    RingCore core;
    std::vector<int> coreIndex(static_cast<size_t>(atomCount), -1);
    for (int a = 0; a < atomCount; ++a) {
        if (inCore[static_cast<size_t>(a)]) {
            coreIndex[static_cast<size_t>(a)] = static_cast<int>(core.atoms.size());
            core.atoms.push_back(a);
        }
    }
    core.partners.resize(core.atoms.size());
    for (const auto& bond : simple) {
        const int a = coreIndex[static_cast<size_t>(bond.first)];
        const int b = coreIndex[static_cast<size_t>(bond.second)];
        if (a < 0 || b < 0) {
            continue;
        }
        const int id = static_cast<int>(core.bonds.size());
        core.bonds.emplace_back(a, b);
        core.partners[static_cast<size_t>(a)].emplace_back(b, id);
        core.partners[static_cast<size_t>(b)].emplace_back(a, id);
    }
    for (auto& list : core.partners) {
        std::sort(list.begin(), list.end());
    }
    core.componentCount = countComponents(core);
    return core;
}

// For every root v the shortest-path tree: the bond from each atom to its
// lowest-indexed neighbour one step nearer to v (-1 for v and unreached atoms).
struct PathTrees {
    int atomCount = 0;
    std::vector<int> towardRoot;  // [root * atomCount + atom]
    int bondToward(int root, int atom) const
    {
        return towardRoot[static_cast<size_t>(root) * static_cast<size_t>(atomCount) + static_cast<size_t>(atom)];
    }
};

// One Horton candidate: root v and the bond (x, y) that closes it.
struct Candidate {
    int length;
    int root;
    int bond;
};

// Breadth-first from root; appends the candidates of this root and fills its tree.
void addCandidates(const RingCore& core, int root, PathTrees& trees, std::vector<Candidate>& candidates)
{
    const int n = static_cast<int>(core.atoms.size());
    std::vector<int> distance(static_cast<size_t>(n), -1);
    std::vector<int> order;
    order.reserve(static_cast<size_t>(n));
    distance[static_cast<size_t>(root)] = 0;
    order.push_back(root);
    for (size_t head = 0; head < order.size(); ++head) {
        const int a = order[head];
        for (const auto& partner : core.partners[static_cast<size_t>(a)]) {
            if (distance[static_cast<size_t>(partner.first)] < 0) {
                distance[static_cast<size_t>(partner.first)] = distance[static_cast<size_t>(a)] + 1;
                order.push_back(partner.first);
            }
        }
    }
    // branch: the root's neighbour through which the tree reaches the atom.
    std::vector<int> branch(static_cast<size_t>(n), -1);
    int* toward = &trees.towardRoot[static_cast<size_t>(root) * static_cast<size_t>(n)];
    for (size_t k = 1; k < order.size(); ++k) {
        const int a = order[k];
        for (const auto& partner : core.partners[static_cast<size_t>(a)]) {
            if (distance[static_cast<size_t>(partner.first)] == distance[static_cast<size_t>(a)] - 1) {
                toward[a] = partner.second;
                branch[static_cast<size_t>(a)] = partner.first == root ? a : branch[static_cast<size_t>(partner.first)];
                break;
            }
        }
    }
    for (int id = 0; id < static_cast<int>(core.bonds.size()); ++id) {
        const int x = core.bonds[static_cast<size_t>(id)].first;
        const int y = core.bonds[static_cast<size_t>(id)].second;
        if (x == root || y == root || distance[static_cast<size_t>(x)] < 0 || toward[x] == id || toward[y] == id ||
            branch[static_cast<size_t>(x)] == branch[static_cast<size_t>(y)]) {
            continue;
        }
        candidates.push_back(
            Candidate{distance[static_cast<size_t>(x)] + distance[static_cast<size_t>(y)] + 1, root, id});
    }
}

// A materialised candidate: its listing, its sorted atoms and its bonds as bits.
struct Cycle {
    Ring listing;
    Ring sorted;
    std::vector<std::uint64_t> bondBits;
};

int otherEnd(const RingCore& core, int bond, int atom)
{
    const auto& ends = core.bonds[static_cast<size_t>(bond)];
    return ends.first == atom ? ends.second : ends.first;
}

// From the lowest atom, toward the lower of its two neighbours.
Ring canonicalListing(const Ring& cycle)
{
    const int n = static_cast<int>(cycle.size());
    const int low = static_cast<int>(std::min_element(cycle.begin(), cycle.end()) - cycle.begin());
    const int forward = cycle[static_cast<size_t>((low + 1) % n)];
    const int backward = cycle[static_cast<size_t>((low + n - 1) % n)];
    const int step = forward < backward ? 1 : n - 1;
    Ring listing;
    listing.reserve(cycle.size());
    for (int k = 0, i = low; k < n; ++k, i = (i + step) % n) {
        listing.push_back(cycle[static_cast<size_t>(i)]);
    }
    return listing;
}

Cycle materialise(const RingCore& core, const PathTrees& trees, const Candidate& candidate)
{
    const size_t words = (core.bonds.size() + 63) / 64;
    Cycle cycle;
    cycle.bondBits.assign(words, 0);
    auto setBit = [&](int bond) { cycle.bondBits[static_cast<size_t>(bond) / 64] |= 1ull << (bond % 64); };
    const int x = core.bonds[static_cast<size_t>(candidate.bond)].first;
    const int y = core.bonds[static_cast<size_t>(candidate.bond)].second;
    Ring ring;
    ring.reserve(static_cast<size_t>(candidate.length));
    // x up to the root, reversed to run root .. x; then y up to just below the root.
    for (int a = x; a != candidate.root;) {
        ring.push_back(a);
        const int bond = trees.bondToward(candidate.root, a);
        setBit(bond);
        a = otherEnd(core, bond, a);
    }
    ring.push_back(candidate.root);
    std::reverse(ring.begin(), ring.end());
    setBit(candidate.bond);
    for (int a = y; a != candidate.root;) {
        ring.push_back(a);
        const int bond = trees.bondToward(candidate.root, a);
        setBit(bond);
        a = otherEnd(core, bond, a);
    }
    for (int& a : ring) {
        a = core.atoms[static_cast<size_t>(a)];
    }
    cycle.listing = canonicalListing(ring);
    cycle.sorted = ring;
    std::sort(cycle.sorted.begin(), cycle.sorted.end());
    return cycle;
}

// Incremental Gaussian elimination over GF(2); each kept row has a distinct
// lowest bit, its pivot.
class CycleBasis {
public:
    explicit CycleBasis(size_t bitCount) : m_pivotRow(bitCount, -1) {}

    // Adds bits when independent of the rows kept; true when added.
    bool AddIfIndependent(std::vector<std::uint64_t> bits)
    {
        for (size_t w = 0; w < bits.size();) {
            if (bits[w] == 0) {
                ++w;
                continue;
            }
            const size_t bit = w * 64 + static_cast<size_t>(__builtin_ctzll(bits[w]));
            const int row = m_pivotRow[bit];
            if (row < 0) {
                m_pivotRow[bit] = static_cast<int>(m_rows.size());
                m_rows.push_back(std::move(bits));
                return true;
            }
            const std::vector<std::uint64_t>& pivot = m_rows[static_cast<size_t>(row)];
            for (size_t k = w; k < bits.size(); ++k) {
                bits[k] ^= pivot[k];
            }
        }
        return false;
    }

    int GetRank() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<int> m_pivotRow;
    std::vector<std::vector<std::uint64_t>> m_rows;
};

bool before(const Cycle& a, const Cycle& b)
{
    if (a.sorted != b.sorted) {
        return a.sorted < b.sorted;
    }
    return a.listing < b.listing;
}

}  // namespace

std::vector<Ring> SmallestSetOfSmallestRings(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    std::vector<Ring> rings;
    if (atomCount <= 0) {
        return rings;
    }
    const RingCore core = buildCore(atomCount, bonds);
    const int n = static_cast<int>(core.atoms.size());
    const int ringCount = static_cast<int>(core.bonds.size()) - n + core.componentCount;
    if (ringCount <= 0) {
        return rings;
    }
    PathTrees trees;
    trees.atomCount = n;
    trees.towardRoot.assign(static_cast<size_t>(n) * static_cast<size_t>(n), -1);
    std::vector<Candidate> candidates;
    for (int root = 0; root < n; ++root) {
        addCandidates(core, root, trees, candidates);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.length < b.length; });

    CycleBasis basis(core.bonds.size());
    for (size_t first = 0; first < candidates.size() && basis.GetRank() < ringCount;) {
        size_t last = first;
        std::vector<Cycle> sameLength;
        for (; last < candidates.size() && candidates[last].length == candidates[first].length; ++last) {
            sameLength.push_back(materialise(core, trees, candidates[last]));
        }
        std::sort(sameLength.begin(), sameLength.end(), before);
        for (size_t k = 0; k < sameLength.size() && basis.GetRank() < ringCount; ++k) {
            if (k > 0 && sameLength[k].listing == sameLength[k - 1].listing) {
                continue;
            }
            if (basis.AddIfIndependent(std::move(sameLength[k].bondBits))) {
                rings.push_back(sameLength[k].listing);
            }
        }
        first = last;
    }
    return rings;
}

}  // namespace kelvane
