// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/KekuleForm.h"

#include <algorithm>
#include <utility>

#include "chemistry/BondValence.h"
#include "chemistry/PeriodicTable.h"
#include "chemistry/ValenceModel.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// A maximum matching of a small general graph by Edmonds' blossom
// algorithm: aromatic systems have odd rings (azulene, indole), so
// augmenting paths must see through blossoms. Augmenting never unmatches a
// vertex.
class Matching {
public:
    // Vertices start unmatched, marked by -1 in m_match. The search arrays stay empty until
    // findPath sizes them.
    explicit Matching(int vertexCount)
        : m_adjacent(static_cast<size_t>(vertexCount)), m_match(static_cast<size_t>(vertexCount), -1)
    {
    }

    // The same edge may be added twice, as happens for parallel bonds or for two optional atoms
    // that are also bonded; the second copy leads the search nowhere new.
    void AddEdge(int a, int b)
    {
        m_adjacent[static_cast<size_t>(a)].push_back(b);
        m_adjacent[static_cast<size_t>(b)].push_back(a);
    }

    int MateOf(int v) const { return m_match[static_cast<size_t>(v)]; }
    // Former mates are not released, so both vertices must be free. Pairs copied out of another
    // matching are disjoint and meet this.
    void Pair(int a, int b)
    {
        m_match[static_cast<size_t>(a)] = b;
        m_match[static_cast<size_t>(b)] = a;
    }

    // Matches v along an augmenting path, when it is free and one exists.
    bool Augment(int v)
    {
        if (MateOf(v) >= 0) {
            return true;
        }
        int end = findPath(v);
        if (end < 0) {
            return false;
        }
        // Flips the path from its free end back to the root. The parent's old mate is read before
        // it is overwritten, since the path goes on there. For r-x=y-z with x and y matched: z
        // pairs with y, then x with r, and r's old mate -1 ends the loop.
        while (end >= 0) {
            const int parent = m_parent[static_cast<size_t>(end)];
            const int next = m_match[static_cast<size_t>(parent)];
            m_match[static_cast<size_t>(end)] = parent;
            m_match[static_cast<size_t>(parent)] = end;
            end = next;
        }
        return true;
    }

private:
    size_t count() const { return m_match.size(); }

    // Finds where the tree paths of two outer vertices (those at an even distance from the root)
    // meet, counted in contracted blossoms. The bases from a up to the root are marked, then b
    // climbs until it hits a marked one. The root is the tree's one unmatched vertex, which ends
    // the first loop and guarantees that the second finds something.
    int commonBase(int a, int b)
    {
        std::vector<char> seen(count(), 0);
        for (;;) {
            a = m_base[static_cast<size_t>(a)];
            seen[static_cast<size_t>(a)] = 1;
            if (m_match[static_cast<size_t>(a)] < 0) {
                break;
            }
            a = m_parent[static_cast<size_t>(m_match[static_cast<size_t>(a)])];
        }
        for (;;) {
            b = m_base[static_cast<size_t>(b)];
            if (seen[static_cast<size_t>(b)]) {
                return b;
            }
            b = m_parent[static_cast<size_t>(m_match[static_cast<size_t>(b)])];
        }
    }

    // Walks one side of the odd cycle from v down to base, two vertices a step, flagging the bases
    // it passes. Parents are redirected to child, across the closing edge, so that a path can
    // later leave the blossom in either direction round the cycle. It relies on the old m_base, so
    // the bases change only after both sides are marked.
    void markBlossom(int v, int base, int child)
    {
        while (m_base[static_cast<size_t>(v)] != base) {
            const int mate = m_match[static_cast<size_t>(v)];
            m_inBlossom[static_cast<size_t>(m_base[static_cast<size_t>(v)])] = 1;
            m_inBlossom[static_cast<size_t>(m_base[static_cast<size_t>(mate)])] = 1;
            m_parent[static_cast<size_t>(v)] = child;
            child = mate;
            v = m_parent[static_cast<size_t>(mate)];
        }
    }

    // The free vertex an augmenting path from root ends at, or -1.
    int findPath(int root)
    {
        m_parent.assign(count(), -1);
        m_used.assign(count(), 0);
        m_base.resize(count());
        for (size_t i = 0; i < count(); ++i) {
            m_base[i] = static_cast<int>(i);
        }
        m_queue.clear();
        m_used[static_cast<size_t>(root)] = 1;
        m_queue.push_back(root);
        for (size_t head = 0; head < m_queue.size(); ++head) {
            const int v = m_queue[head];
            for (int to : m_adjacent[static_cast<size_t>(v)]) {
                // Edges inside one contracted blossom and the matched edge itself extend no
                // alternating path.
                if (m_base[static_cast<size_t>(v)] == m_base[static_cast<size_t>(to)] ||
                    m_match[static_cast<size_t>(v)] == to) {
                    continue;
                }
                const int mate = m_match[static_cast<size_t>(to)];
                // The neighbour is itself outer, so this edge closes an odd cycle: contract it.
                // Former inner vertices become outer and are queued, as they can now be reached at
                // an even distance too.
                if (to == root || (mate >= 0 && m_parent[static_cast<size_t>(mate)] >= 0)) {
                    const int base = commonBase(v, to);
                    m_inBlossom.assign(count(), 0);
                    markBlossom(v, base, to);
                    markBlossom(to, base, v);
                    for (size_t i = 0; i < count(); ++i) {
                        if (m_inBlossom[static_cast<size_t>(m_base[i])]) {
                            m_base[i] = base;
                            if (!m_used[i]) {
                                m_used[i] = 1;
                                m_queue.push_back(static_cast<int>(i));
                            }
                        }
                    }
                } else if (m_parent[static_cast<size_t>(to)] < 0) {
                    m_parent[static_cast<size_t>(to)] = v;
                    if (mate < 0) {
                        return to;
                    }
                    m_used[static_cast<size_t>(mate)] = 1;
                    m_queue.push_back(mate);
                }
            }
        }
        return -1;
    }

    std::vector<std::vector<int>> m_adjacent;
    // The mate of each vertex, or -1; kept symmetric.
    std::vector<int> m_match;
    std::vector<int> m_parent;
    // The base of the blossom each vertex is contracted into, itself when in none.
    std::vector<int> m_base;
    std::vector<char> m_used;
    // Indexed by base, not by vertex, so an earlier blossom is absorbed whole.
    std::vector<char> m_inBlossom;
    std::vector<int> m_queue;
};

bool isAromaticBond(const Bond& bond, int atomCount)
{
    // Both ends must name atoms because Compute indexes its per-atom lists with them unchecked.
    return bond.GetOrder() == Bond::kAromatic && !bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2()) &&
           bondEndIndex(bond.GetAtom1(), atomCount) >= 0 && bondEndIndex(bond.GetAtom2(), atomCount) >= 0;
}

// What an atom of an aromatic system asks of the matching.
enum class Need : char {
    kNone,      // no room for a double bond
    kDouble,    // needs exactly one
    kOptional,  // a pyridine- or pyrrole-type atom: either will do
};

// bondSum counts aromatic bonds as single, so a free valence of 1 or more is room for the second
// bond of a double bond.
Need needOf(const Atom& atom, double bondSum, int aromaticBonds, int bonds)
{
    const int atomicNumber = PeriodicTable::GetAtomicNumber(atom.m_id);
    if (!ValenceModel::IsInModel(atomicNumber) || ValenceModel::FreeValence(atom, atomicNumber, bondSum) < 1.0) {
        return Need::kNone;
    }
    const bool pnictogen = atomicNumber == 7 || atomicNumber == 15 || atomicNumber == 33;
    // With valence 3 and two aromatic bonds, one valence is left: a double bond uses it up
    // exactly, or a hydrogen fills it.
    if (pnictogen && atom.m_charge == 0 && !atom.m_valenceFromFile && aromaticBonds == 2 && bonds == 2 &&
        ValenceModel::FreeValence(atom, atomicNumber, bondSum + 1.0) == 0.0) {
        return Need::kOptional;
    }
    return Need::kDouble;
}

}  // namespace

void KekuleForm::Clear()
{
    m_orders.clear();
    m_withoutForm.clear();
}

// Splits the aromatic bonds into connected systems and solves each by two matchings: the first
// decides whether a Kekule form exists, the second maximises its double bonds. Mates become order
// 2, other aromatic bonds stay 1, and a system without a form gets kNoForm throughout.
void KekuleForm::Compute(const MoleculeView& molecule)
{
    Clear();
    const int atomCount = molecule.atoms.GetCount();
    const int bondCount = molecule.bonds.GetCount();
    int firstAromatic = 0;
    for (const Bond& bond : molecule.bonds) {
        if (isAromaticBond(bond, atomCount)) {
            break;
        }
        ++firstAromatic;
    }
    // Without aromatic bonds m_orders stays empty, which IsWithoutForm answers with false for
    // every index.
    if (firstAromatic == bondCount) {
        return;
    }

    // Per atom: its aromatic bonds (partner, bond), its bond count and its
    // bond sum with each aromatic bond counted once.
    std::vector<std::vector<std::pair<int, int>>> aromatic(static_cast<size_t>(atomCount));
    std::vector<int> bonds(static_cast<size_t>(atomCount), 0);
    std::vector<double> bondSums(static_cast<size_t>(atomCount), 0.0);
    m_orders.assign(static_cast<size_t>(bondCount), kNotAromatic);
    for (int j = 0; j < bondCount; ++j) {
        const Bond& bond = molecule.bonds.GetAt(j);
        const int a = bondEndIndex(bond.GetAtom1(), atomCount);
        const int b = bondEndIndex(bond.GetAtom2(), atomCount);
        if (bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
            continue;
        }
        // A bond with one valid end still uses up valence there, though it joins no system.
        for (int end : {a, b}) {
            if (end >= 0) {
                ++bonds[static_cast<size_t>(end)];
                bondSums[static_cast<size_t>(end)] += bondValence(bond.GetOrder(), 1.0);
            }
        }
        if (isAromaticBond(bond, atomCount)) {
            m_orders[static_cast<size_t>(j)] = 1;
            aromatic[static_cast<size_t>(a)].emplace_back(b, j);
            aromatic[static_cast<size_t>(b)].emplace_back(a, j);
        }
    }

    // Each system in turn, from its lowest-indexed atom; local numbers are
    // positions in the system's atom list.
    std::vector<int> local(static_cast<size_t>(atomCount), -1);
    std::vector<int> system;
    for (int start = 0; start < atomCount; ++start) {
        if (aromatic[static_cast<size_t>(start)].empty() || local[static_cast<size_t>(start)] >= 0) {
            continue;
        }
        system.assign(1, start);
        local[static_cast<size_t>(start)] = 0;
        for (size_t head = 0; head < system.size(); ++head) {
            for (const auto& [partner, bond] : aromatic[static_cast<size_t>(system[head])]) {
                if (local[static_cast<size_t>(partner)] < 0) {
                    local[static_cast<size_t>(partner)] = static_cast<int>(system.size());
                    system.push_back(partner);
                }
            }
        }
        // Sorting makes the numbering independent of bond order, so the atom reported for a failed
        // system is its lowest-indexed unpaired one. The local numbers must then be rewritten.
        std::sort(system.begin(), system.end());
        for (size_t i = 0; i < system.size(); ++i) {
            local[static_cast<size_t>(system[i])] = static_cast<int>(i);
        }

        std::vector<Need> needs(system.size());
        for (size_t i = 0; i < system.size(); ++i) {
            const size_t atom = static_cast<size_t>(system[i]);
            needs[i] = needOf(molecule.atoms.GetAt(system[i]), bondSums[atom],
                              static_cast<int>(aromatic[atom].size()), bonds[atom]);
        }
        // Atoms that may go without a double bond are joined to each other
        // (and, for an odd count, to one extra vertex) by edges of no bond,
        // so a perfect matching of that graph is one of the system that
        // pairs every atom that needs a double bond.
        const int count = static_cast<int>(system.size());
        auto joinedByBond = [&](int a, int b) {
            for (const auto& [partner, bond] : aromatic[static_cast<size_t>(system[static_cast<size_t>(a)])]) {
                if (local[static_cast<size_t>(partner)] == b) {
                    return true;
                }
            }
            return false;
        };
        Matching full(count + 1);
        Matching real(count);
        std::vector<int> optional;
        int taking = 0;
        for (int i = 0; i < count; ++i) {
            if (needs[static_cast<size_t>(i)] == Need::kNone) {
                continue;
            }
            ++taking;
            if (needs[static_cast<size_t>(i)] == Need::kOptional) {
                for (int other : optional) {
                    full.AddEdge(other, i);
                }
                optional.push_back(i);
            }
            for (const auto& [partner, bond] : aromatic[static_cast<size_t>(system[static_cast<size_t>(i)])]) {
                const int other = local[static_cast<size_t>(partner)];
                if (i < other && needs[static_cast<size_t>(other)] != Need::kNone) {
                    full.AddEdge(i, other);
                    real.AddEdge(i, other);
                }
            }
        }
        // In pyrrole four carbons and the nitrogen take part, 5 in all: the extra vertex takes the
        // nitrogen and the carbons pair among themselves.
        if (taking % 2 == 1) {
            for (int i : optional) {
                full.AddEdge(count, i);
            }
        }
        int unpaired = -1;
        for (int i = 0; i <= count; ++i) {
            full.Augment(i);
        }
        // Optional atoms are joined only to absorb the leftovers, so just an unpaired kDouble atom
        // proves that no form exists.
        for (int i = 0; i < count && unpaired < 0; ++i) {
            if (needs[static_cast<size_t>(i)] == Need::kDouble && full.MateOf(i) < 0) {
                unpaired = system[static_cast<size_t>(i)];
            }
        }
        if (unpaired >= 0) {
            m_withoutForm.push_back(unpaired);
            for (int atom : system) {
                for (const auto& [partner, bond] : aromatic[static_cast<size_t>(atom)]) {
                    m_orders[static_cast<size_t>(bond)] = kNoForm;
                }
            }
            continue;
        }
        // Then as many double bonds as the atoms that may take one allow
        // (pyridazine's N=N rather than two NH).
        for (int i = 0; i < count; ++i) {
            // Pairs with the extra vertex or over an edge of no bond are dropped here.
            const int mate = full.MateOf(i);
            if (i < mate && mate < count && joinedByBond(i, mate)) {
                real.Pair(i, mate);
            }
        }
        // Had pyrazine N0 C1 C2 N3 C4 C5 been matched as C1=C2, C4=C5 and N0 with N3, the path
        // N0-C1=C2-N3 turns it into N0=C1, C2=N3, C4=C5. Augmenting keeps matched atoms matched,
        // so the kDouble atoms stay served.
        for (int i : optional) {
            real.Augment(i);
        }
        // The first aromatic bond between two mates is the double bond.
        for (int i = 0; i < count; ++i) {
            const int mate = real.MateOf(i);
            // Skips unmatched atoms (-1) and the second visit to a pair.
            if (mate <= i) {
                continue;
            }
            for (const auto& [partner, bond] : aromatic[static_cast<size_t>(system[static_cast<size_t>(i)])]) {
                if (local[static_cast<size_t>(partner)] == mate) {
                    m_orders[static_cast<size_t>(bond)] = 2;
                    break;
                }
            }
        }
    }
}

bool KekuleForm::IsWithoutForm(int bondIndex) const
{
    return bondIndex >= 0 && static_cast<size_t>(bondIndex) < m_orders.size() &&
           m_orders[static_cast<size_t>(bondIndex)] == kNoForm;
}

}  // namespace kelvane
