// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/Aromaticity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chemistry/PeriodicTable.h"
#include "chemistry/ValenceModel.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// Fused systems of more rings than this are tried ring by ring and in
// fused pairs only, so the number of ring sets tried stays bounded.
constexpr int kMaxFusedRings = 12;

constexpr int kCannotJoin = -1;

// A run of consecutive elements, for range-for.
template <class T>
struct Run {
    const T* first;
    const T* last;
    const T* begin() const { return first; }
    const T* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
};

struct Half {
    int partner;
    int bond;
};

struct Ends {
    int a = -1;
    int b = -1;  // both -1 when the bond joins nothing
};

// One bond per pair of atoms: a repeated bond line joins nothing new. Flat,
// so that a molecule costs no allocation once the arrays have grown: each
// atom has room for all of its bond lines and uses the first of them.
class BondGraph {
public:
    void Build(const MoleculeView& molecule);

    int AtomCount() const { return static_cast<int>(m_degree.size()); }
    int BondCount() const { return static_cast<int>(m_ends.size()); }
    // The atom's (partner, bond) pairs, in the order of the bond lines.
    Run<Half> Of(int atom) const
    {
        const Half* first = m_halves.data() + m_first[static_cast<size_t>(atom)];
        return {first, first + m_degree[static_cast<size_t>(atom)]};
    }
    Ends EndsOf(int bond) const { return m_ends[static_cast<size_t>(bond)]; }

private:
    // Appends (partner, bond) to the atom's pairs.
    void link(int atom, int partner, int bond)
    {
        const size_t at = static_cast<size_t>(atom);
        m_halves[static_cast<size_t>(m_first[at] + m_degree[at]++)] = {partner, bond};
    }

    std::vector<int> m_first;
    std::vector<int> m_degree;
    std::vector<Half> m_halves;
    std::vector<Ends> m_ends;
};

void BondGraph::Build(const MoleculeView& molecule)
{
    const int atomCount = molecule.atoms.GetCount();
    const int bondCount = molecule.bonds.GetCount();
    m_first.assign(static_cast<size_t>(atomCount) + 1, 0);
    m_degree.assign(static_cast<size_t>(atomCount), 0);
    m_ends.assign(static_cast<size_t>(bondCount), Ends());
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < bondCount; ++j) {
            const Bond& bond = molecule.bonds.GetAt(j);
            const int a = bondEndIndex(bond.GetAtom1(), atomCount);
            const int b = bondEndIndex(bond.GetAtom2(), atomCount);
            if (a < 0 || b < 0 || bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
                continue;
            }
            if (pass == 0) {
                ++m_first[static_cast<size_t>(a) + 1];
                ++m_first[static_cast<size_t>(b) + 1];
                continue;
            }
            const Run<Half> partners = Of(a);
            if (std::any_of(partners.begin(), partners.end(), [b](const Half& h) { return h.partner == b; })) {
                continue;
            }
            link(a, b, j);
            link(b, a, j);
            m_ends[static_cast<size_t>(j)] = {a, b};
        }
        if (pass == 0) {
            for (int a = 0; a < atomCount; ++a) {
                m_first[static_cast<size_t>(a) + 1] += m_first[static_cast<size_t>(a)];
            }
            m_halves.resize(static_cast<size_t>(m_first[static_cast<size_t>(atomCount)]));
        }
    }
}

// Rings as runs of their atoms (in ring order) and of their bonds: ring r
// holds positions start[r] to start[r + 1] of both.
struct RingList {
    std::vector<int> atoms;
    std::vector<int> bonds;
    std::vector<int> sortedAtoms;  // each ring's atoms ascending, to tell rings apart
    std::vector<int> start;

    void Clear()
    {
        atoms.clear();
        bonds.clear();
        sortedAtoms.clear();
        start.assign(1, 0);
    }
    int Count() const { return static_cast<int>(start.size()) - 1; }
    Run<int> AtomsOf(int r) const { return run(atoms, r); }
    Run<int> BondsOf(int r) const { return run(bonds, r); }
    // Keeps the ring appended since the last one unless a ring with the
    // same atoms is listed already; false when it was dropped.
    bool KeepNew();

private:
    Run<int> run(const std::vector<int>& values, int r) const
    {
        return {values.data() + start[static_cast<size_t>(r)], values.data() + start[static_cast<size_t>(r) + 1]};
    }
};

bool RingList::KeepNew()
{
    const size_t begin = static_cast<size_t>(start.back());
    const size_t size = atoms.size() - begin;
    sortedAtoms.insert(sortedAtoms.end(), atoms.begin() + static_cast<std::ptrdiff_t>(begin), atoms.end());
    std::sort(sortedAtoms.begin() + static_cast<std::ptrdiff_t>(begin), sortedAtoms.end());
    const int* key = sortedAtoms.data() + begin;
    for (int r = 0; r < Count(); ++r) {
        const Run<int> other = run(sortedAtoms, r);
        if (other.size() == size && std::equal(other.begin(), other.end(), key)) {
            atoms.resize(begin);
            bonds.resize(begin);
            sortedAtoms.resize(begin);
            return false;
        }
    }
    start.push_back(static_cast<int>(atoms.size()));
    return true;
}

// A step of the bridge walk: the atom, the bond it was reached by, and the
// next of its partners to try.
struct Frame {
    int atom;
    int viaBond;
    size_t next;
};

// What Compute works in, per thread so that molecules can be computed on
// different threads at once, and kept from one molecule to the next.
struct Scratch {
    BondGraph graph;
    std::vector<int> orders;
    std::vector<char> inRing;
    std::vector<int> electrons;
    std::vector<char> joinable;
    std::vector<char> settled;  // bonds whose smallest ring is known
    RingList rings;
    // The bridge walk.
    std::vector<int> order;
    std::vector<int> low;
    std::vector<Frame> stack;
    // The breadth-first walks around each bond.
    std::vector<int> parentBond;
    std::vector<int> queue;
    // The fused systems.
    std::vector<int> systemOf;
    std::vector<int> ringOfBond;
    std::vector<int> members;
    std::vector<char> fused;
    std::vector<int> set;
    std::vector<int> stamp;
    std::vector<int> bondStamp;
};
thread_local Scratch t_scratch;

// Out of line so that Compute holds the address instead of looking the
// thread-local up again at every use, which in a library is a call each.
[[gnu::noinline]] Scratch& scratch()
{
    return t_scratch;
}

// Per bond: whether it lies on a cycle (is no bridge), by one depth-first
// walk with low points, kept on an explicit stack. False when no bond does.
bool findRingBonds(Scratch& s)
{
    const BondGraph& graph = s.graph;
    const size_t atomCount = static_cast<size_t>(graph.AtomCount());
    s.inRing.assign(static_cast<size_t>(graph.BondCount()), 0);
    s.order.assign(atomCount, -1);
    s.low.assign(atomCount, 0);
    std::vector<Frame>& stack = s.stack;
    bool any = false;
    int counter = 0;
    for (size_t root = 0; root < atomCount; ++root) {
        if (s.order[root] >= 0) {
            continue;
        }
        s.order[root] = s.low[root] = counter++;
        stack.push_back({static_cast<int>(root), -1, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const size_t atom = static_cast<size_t>(frame.atom);
            const Run<Half> partners = graph.Of(frame.atom);
            if (frame.next < partners.size()) {
                const Half half = partners.first[frame.next++];
                if (half.bond == frame.viaBond) {
                    continue;
                }
                const size_t p = static_cast<size_t>(half.partner);
                if (s.order[p] < 0) {
                    s.order[p] = s.low[p] = counter++;
                    stack.push_back({half.partner, half.bond, 0});
                } else {
                    // A bond back to an atom already walked closes a cycle.
                    s.low[atom] = std::min(s.low[atom], s.order[p]);
                    s.inRing[static_cast<size_t>(half.bond)] = 1;
                    any = true;
                }
                continue;
            }
            const Frame done = frame;
            stack.pop_back();
            if (!stack.empty()) {
                const size_t parent = static_cast<size_t>(stack.back().atom);
                const size_t child = static_cast<size_t>(done.atom);
                s.low[parent] = std::min(s.low[parent], s.low[child]);
                // A tree bond is a bridge unless the subtree below it
                // reaches back above it.
                if (s.low[child] <= s.order[parent]) {
                    s.inRing[static_cast<size_t>(done.viaBond)] = 1;
                }
            }
        }
    }
    return any;
}

// Pauling electronegativities of the elements that join pi systems and of
// the partners of their exocyclic double bonds.
double electronegativity(int atomicNumber)
{
    switch (atomicNumber) {
    case 5: return 2.04;
    case 6: return 2.55;
    case 7: return 3.04;
    case 8: return 3.44;
    case 9: return 3.98;
    case 15: return 2.19;
    case 16: return 2.58;
    case 17: return 3.16;
    case 33: return 2.18;
    case 34: return 2.55;
    case 35: return 2.96;
    case 52: return 2.1;
    default: return 0.0;
    }
}

bool canJoinPiSystem(int atomicNumber)
{
    switch (atomicNumber) {
    case 5: case 6: case 7: case 8: case 15: case 16: case 33: case 34: case 52:
        return true;
    default:
        return false;
    }
}

// The pi electrons an atom gives a ring, or kCannotJoin.
int piElectrons(const MoleculeView& molecule, const Scratch& s, int a)
{
    const Run<Half> partners = s.graph.Of(a);
    // Only ring atoms join, and most atoms of a molecule are in no ring.
    if (std::none_of(partners.begin(), partners.end(),
                     [&](const Half& h) { return s.inRing[static_cast<size_t>(h.bond)]; })) {
        return kCannotJoin;
    }
    const Atom& atom = molecule.atoms.GetAt(a);
    const int atomicNumber = PeriodicTable::GetAtomicNumber(atom.m_id);
    const int connections = static_cast<int>(partners.size()) + std::max<int>(atom.GetNumHydrogens(), 0);
    if (!canJoinPiSystem(atomicNumber) || atom.m_radical != 0 || connections > 3) {
        return kCannotJoin;
    }
    int doubleBond = -1;
    int valence = std::max<int>(atom.GetNumHydrogens(), 0);
    for (const Half& half : partners) {
        const int order = s.orders[static_cast<size_t>(half.bond)];
        valence += order;
        if (order == 2 && doubleBond < 0) {
            doubleBond = half.bond;
        } else if (order != 1) {
            return kCannotJoin;
        }
    }
    // An atom above its default valence (the sulfur of a sulfoxide) keeps
    // its electrons to its own bonds.
    if (valence > ValenceModel::DefaultValence(atom, atomicNumber)) {
        return kCannotJoin;
    }
    if (doubleBond >= 0) {
        if (s.inRing[static_cast<size_t>(doubleBond)]) {
            return 1;
        }
        const Ends ends = s.graph.EndsOf(doubleBond);
        const int partner = ends.a == a ? ends.b : ends.a;
        const double partnerElectronegativity =
            electronegativity(PeriodicTable::GetAtomicNumber(molecule.atoms.GetAt(partner).m_id));
        return partnerElectronegativity > electronegativity(atomicNumber) ? 0 : kCannotJoin;
    }
    switch (atomicNumber) {
    case 6:
        return atom.m_charge == -1 && connections <= 3 ? 2 : (atom.m_charge == 1 ? 0 : kCannotJoin);
    case 5:
        return atom.m_charge == 0 && connections == 3 ? 0 : kCannotJoin;
    case 7: case 15: case 33:
        return (atom.m_charge == 0 && connections == 3) || (atom.m_charge == -1 && connections == 2) ? 2
                                                                                                   : kCannotJoin;
    default:  // O, S, Se, Te
        return atom.m_charge == 0 && connections == 2 ? 2 : kCannotJoin;
    }
}

bool isHueckel(int electrons)
{
    return electrons >= 2 && (electrons - 2) % 4 == 0;
}

// Whether each atom of ring r has no joinable bond but its two ring bonds:
// then the ring is a part of the joinable graph of its own, and the one
// ring through each of its bonds.
bool isAlone(const Scratch& s, int r)
{
    const Run<int> atoms = s.rings.AtomsOf(r);
    return std::all_of(atoms.begin(), atoms.end(), [&](int atom) {
        const Run<Half> partners = s.graph.Of(atom);
        return std::count_if(partners.begin(), partners.end(),
                             [&](const Half& h) { return s.joinable[static_cast<size_t>(h.bond)]; }) == 2;
    });
}

// The smallest ring through each bond of the joinable part, found by a
// breadth-first walk from one end to the other around the bond; each ring
// once.
void findSmallestRings(Scratch& s)
{
    const BondGraph& graph = s.graph;
    s.rings.Clear();
    s.parentBond.assign(static_cast<size_t>(graph.AtomCount()), -2);
    s.settled.assign(static_cast<size_t>(graph.BondCount()), 0);
    for (int j = 0; j < graph.BondCount(); ++j) {
        if (!s.joinable[static_cast<size_t>(j)] || s.settled[static_cast<size_t>(j)]) {
            continue;
        }
        const Ends ends = graph.EndsOf(j);
        const int from = ends.a;
        const int to = ends.b;
        s.parentBond[static_cast<size_t>(from)] = -1;
        s.queue.assign(1, from);
        for (size_t head = 0; head < s.queue.size() && s.parentBond[static_cast<size_t>(to)] == -2; ++head) {
            for (const Half& half : graph.Of(s.queue[head])) {
                if (half.bond == j || !s.joinable[static_cast<size_t>(half.bond)] ||
                    s.parentBond[static_cast<size_t>(half.partner)] != -2) {
                    continue;
                }
                s.parentBond[static_cast<size_t>(half.partner)] = half.bond;
                s.queue.push_back(half.partner);
            }
        }
        if (s.parentBond[static_cast<size_t>(to)] != -2) {
            s.rings.bonds.push_back(j);
            for (int atom = to; atom != from;) {
                s.rings.atoms.push_back(atom);
                const int bond = s.parentBond[static_cast<size_t>(atom)];
                s.rings.bonds.push_back(bond);
                const Ends step = graph.EndsOf(bond);
                atom = step.a == atom ? step.b : step.a;
            }
            s.rings.atoms.push_back(from);
            // A ring alone (benzene's) would only be found again from its
            // other bonds.
            const int r = s.rings.Count();
            if (s.rings.KeepNew() && isAlone(s, r)) {
                for (int bond : s.rings.BondsOf(r)) {
                    s.settled[static_cast<size_t>(bond)] = 1;
                }
            }
        }
        // Only the atoms the walk reached were touched.
        for (int atom : s.queue) {
            s.parentBond[static_cast<size_t>(atom)] = -2;
        }
    }
}

}  // namespace

void Aromaticity::Clear()
{
    m_computed = false;
    m_atoms.clear();
    m_bonds.clear();
}

void Aromaticity::Compute(const MoleculeView& molecule, const KekuleForm& kekule)
{
    Clear();
    m_computed = true;
    Scratch& s = scratch();
    const int atomCount = molecule.atoms.GetCount();
    const int bondCount = molecule.bonds.GetCount();
    m_atoms.assign(static_cast<size_t>(atomCount), 0);
    m_bonds.assign(static_cast<size_t>(bondCount), 0);
    s.graph.Build(molecule);
    s.orders.resize(static_cast<size_t>(bondCount));
    for (int j = 0; j < bondCount; ++j) {
        s.orders[static_cast<size_t>(j)] = kekule.GetBondOrder(molecule.bonds, j);
        // Aromatic as written where no Kekule form says otherwise.
        const Ends ends = s.graph.EndsOf(j);
        if (kekule.IsWithoutForm(j) && ends.a >= 0) {
            m_bonds[static_cast<size_t>(j)] = 1;
            m_atoms[static_cast<size_t>(ends.a)] = 1;
            m_atoms[static_cast<size_t>(ends.b)] = 1;
        }
    }
    if (!findRingBonds(s)) {
        return;
    }
    s.electrons.resize(static_cast<size_t>(atomCount));
    for (int a = 0; a < atomCount; ++a) {
        s.electrons[static_cast<size_t>(a)] = piElectrons(molecule, s, a);
    }
    s.joinable.resize(static_cast<size_t>(bondCount));
    for (int j = 0; j < bondCount; ++j) {
        const Ends ends = s.graph.EndsOf(j);
        s.joinable[static_cast<size_t>(j)] = ends.a >= 0 && s.inRing[static_cast<size_t>(j)] &&
                                             s.electrons[static_cast<size_t>(ends.a)] != kCannotJoin &&
                                             s.electrons[static_cast<size_t>(ends.b)] != kCannotJoin;
    }
    findSmallestRings(s);
    const RingList& rings = s.rings;
    const int ringCount = rings.Count();
    if (ringCount == 0) {
        return;
    }

    // Fused systems: rings that share a bond, by a bond-to-ring map.
    s.systemOf.resize(static_cast<size_t>(ringCount));
    for (int r = 0; r < ringCount; ++r) {
        s.systemOf[static_cast<size_t>(r)] = r;
    }
    auto root = [&](int r) {
        std::vector<int>& up = s.systemOf;
        while (up[static_cast<size_t>(r)] != r) {
            r = up[static_cast<size_t>(r)] = up[static_cast<size_t>(up[static_cast<size_t>(r)])];
        }
        return r;
    };
    s.ringOfBond.assign(static_cast<size_t>(bondCount), -1);
    for (int r = 0; r < ringCount; ++r) {
        int sum = 0;
        for (int atom : rings.AtomsOf(r)) {
            sum += s.electrons[static_cast<size_t>(atom)];
        }
        if (isHueckel(sum)) {
            for (int atom : rings.AtomsOf(r)) {
                m_atoms[static_cast<size_t>(atom)] = 1;
            }
            for (int bond : rings.BondsOf(r)) {
                m_bonds[static_cast<size_t>(bond)] = 1;
            }
        }
        for (int bond : rings.BondsOf(r)) {
            const int other = s.ringOfBond[static_cast<size_t>(bond)];
            if (other < 0) {
                s.ringOfBond[static_cast<size_t>(bond)] = r;
            } else {
                s.systemOf[static_cast<size_t>(root(other))] = root(r);
            }
        }
    }

    s.stamp.assign(static_cast<size_t>(atomCount), 0);
    s.bondStamp.assign(static_cast<size_t>(bondCount), 0);
    int stampValue = 0;
    // A set of two or more fused rings (ring indices in s.set) is aromatic
    // when its atoms, each counted once, hold 4n + 2 electrons.
    auto trySet = [&]() {
        ++stampValue;
        int sum = 0;
        for (int ring : s.set) {
            for (int atom : rings.AtomsOf(ring)) {
                if (s.stamp[static_cast<size_t>(atom)] != stampValue) {
                    s.stamp[static_cast<size_t>(atom)] = stampValue;
                    sum += s.electrons[static_cast<size_t>(atom)];
                }
            }
        }
        if (!isHueckel(sum)) {
            return;
        }
        // The set's atoms and its outline: a bond two of its rings share
        // lies inside it and takes no mark from it.
        ++stampValue;
        for (int ring : s.set) {
            for (int bond : rings.BondsOf(ring)) {
                int& seen = s.bondStamp[static_cast<size_t>(bond)];
                seen = seen == stampValue || seen == -stampValue ? -stampValue : stampValue;
            }
        }
        for (int ring : s.set) {
            for (int atom : rings.AtomsOf(ring)) {
                m_atoms[static_cast<size_t>(atom)] = 1;
            }
            for (int bond : rings.BondsOf(ring)) {
                if (s.bondStamp[static_cast<size_t>(bond)] == stampValue) {
                    m_bonds[static_cast<size_t>(bond)] = 1;
                }
            }
        }
    };
    for (int r = 0; r < ringCount; ++r) {
        if (root(r) != r) {
            continue;
        }
        s.members.clear();
        for (int other = 0; other < ringCount; ++other) {
            if (root(other) == r) {
                s.members.push_back(other);
            }
        }
        const size_t k = s.members.size();
        if (k < 2) {
            continue;
        }
        // Which members share a bond; rings of different systems share none.
        s.fused.assign(k * k, 0);
        for (size_t i = 0; i < k; ++i) {
            const Run<int> bonds = rings.BondsOf(s.members[i]);
            for (size_t j = i + 1; j < k; ++j) {
                const Run<int> others = rings.BondsOf(s.members[j]);
                const bool shares = std::any_of(bonds.begin(), bonds.end(), [&](int bond) {
                    return std::find(others.begin(), others.end(), bond) != others.end();
                });
                s.fused[i * k + j] = s.fused[j * k + i] = shares;
            }
        }
        // Sets of two or more fused rings: all of them up to the bound,
        // fused pairs beyond it.
        if (static_cast<int>(k) > kMaxFusedRings) {
            for (size_t i = 0; i < k; ++i) {
                for (size_t j = i + 1; j < k; ++j) {
                    if (s.fused[i * k + j]) {
                        s.set.assign({s.members[i], s.members[j]});
                        trySet();
                    }
                }
            }
            continue;
        }
        for (std::uint32_t mask = 1; mask < (std::uint32_t(1) << k); ++mask) {
            if ((mask & (mask - 1)) == 0) {
                continue;  // single rings were tried above
            }
            // Connected by shared bonds: grow from the lowest ring.
            std::uint32_t reached = mask & (~mask + 1);
            for (bool grew = true; grew;) {
                grew = false;
                for (size_t i = 0; i < k; ++i) {
                    if (!(mask & (1u << i)) || (reached & (1u << i))) {
                        continue;
                    }
                    for (size_t j = 0; j < k; ++j) {
                        if ((reached & (1u << j)) && s.fused[i * k + j]) {
                            reached |= 1u << i;
                            grew = true;
                            break;
                        }
                    }
                }
            }
            if (reached != mask) {
                continue;
            }
            s.set.clear();
            for (size_t i = 0; i < k; ++i) {
                if (mask & (1u << i)) {
                    s.set.push_back(s.members[i]);
                }
            }
            trySet();
        }
    }
}

bool Aromaticity::IsAromaticAtom(int atomIndex) const
{
    return atomIndex >= 0 && static_cast<size_t>(atomIndex) < m_atoms.size() && m_atoms[static_cast<size_t>(atomIndex)];
}

bool Aromaticity::IsAromaticBond(int bondIndex) const
{
    return bondIndex >= 0 && static_cast<size_t>(bondIndex) < m_bonds.size() && m_bonds[static_cast<size_t>(bondIndex)];
}

}  // namespace kelvane
