#include "chemistry/Aromaticity.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "chemistry/PeriodicTable.h"
#include "chemistry/ValenceModel.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// Fused systems of more rings than this are tried ring by ring and in
// fused pairs only, so the number of ring sets tried stays bounded.
constexpr int kMaxFusedRings = 12;

constexpr int kCannotJoin = -1;

// One bond per pair of atoms: a repeated bond line joins nothing new.
struct Graph {
    // Per atom: (partner, bond index).
    std::vector<std::vector<std::pair<int, int>>> adjacent;
    std::vector<std::pair<int, int>> ends;  // per bond; (-1, -1) when it joins nothing
};

Graph buildGraph(const MoleculeView& molecule)
{
    const int atomCount = molecule.atoms.GetCount();
    Graph graph;
    graph.adjacent.resize(static_cast<size_t>(atomCount));
    graph.ends.assign(static_cast<size_t>(molecule.bonds.GetCount()), {-1, -1});
    for (int j = 0; j < molecule.bonds.GetCount(); ++j) {
        const Bond& bond = molecule.bonds.GetAt(j);
        const int a = bondEndIndex(bond.GetAtom1(), atomCount);
        const int b = bondEndIndex(bond.GetAtom2(), atomCount);
        if (a < 0 || b < 0 || bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
            continue;
        }
        const auto& partners = graph.adjacent[static_cast<size_t>(a)];
        if (std::any_of(partners.begin(), partners.end(), [b](const std::pair<int, int>& p) { return p.first == b; })) {
            continue;
        }
        graph.adjacent[static_cast<size_t>(a)].emplace_back(b, j);
        graph.adjacent[static_cast<size_t>(b)].emplace_back(a, j);
        graph.ends[static_cast<size_t>(j)] = {a, b};
    }
    return graph;
}

// Per bond: whether it lies on a cycle (is no bridge), by one depth-first
// walk with low points, kept on an explicit stack.
std::vector<char> ringBonds(const Graph& graph)
{
    const size_t atomCount = graph.adjacent.size();
    std::vector<char> inRing(graph.ends.size(), 0);
    std::vector<int> order(atomCount, -1);
    std::vector<int> low(atomCount, 0);
    struct Frame {
        int atom;
        int viaBond;
        size_t next;
    };
    std::vector<Frame> stack;
    int counter = 0;
    for (size_t root = 0; root < atomCount; ++root) {
        if (order[root] >= 0) {
            continue;
        }
        order[root] = low[root] = counter++;
        stack.push_back({static_cast<int>(root), -1, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const size_t atom = static_cast<size_t>(frame.atom);
            if (frame.next < graph.adjacent[atom].size()) {
                const auto [partner, bond] = graph.adjacent[atom][frame.next++];
                if (bond == frame.viaBond) {
                    continue;
                }
                const size_t p = static_cast<size_t>(partner);
                if (order[p] < 0) {
                    order[p] = low[p] = counter++;
                    stack.push_back({partner, bond, 0});
                } else {
                    // A bond back to an atom already walked closes a cycle.
                    low[atom] = std::min(low[atom], order[p]);
                    inRing[static_cast<size_t>(bond)] = 1;
                }
                continue;
            }
            const Frame done = frame;
            stack.pop_back();
            if (!stack.empty()) {
                const size_t parent = static_cast<size_t>(stack.back().atom);
                const size_t child = static_cast<size_t>(done.atom);
                low[parent] = std::min(low[parent], low[child]);
                // A tree bond is a bridge unless the subtree below it
                // reaches back above it.
                if (low[child] <= order[parent]) {
                    inRing[static_cast<size_t>(done.viaBond)] = 1;
                }
            }
        }
    }
    return inRing;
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
int piElectrons(const MoleculeView& molecule, const Graph& graph, const std::vector<int>& orders,
                const std::vector<char>& inRing, int a)
{
    const Atom& atom = molecule.atoms.GetAt(a);
    const int atomicNumber = PeriodicTable::GetAtomicNumber(atom.m_id);
    const auto& partners = graph.adjacent[static_cast<size_t>(a)];
    if (!canJoinPiSystem(atomicNumber) || atom.m_radical != 0 ||
        static_cast<int>(partners.size()) + std::max<int>(atom.GetNumHydrogens(), 0) > 3) {
        return kCannotJoin;
    }
    int doubleBond = -1;
    bool anyRingBond = false;
    int valence = std::max<int>(atom.GetNumHydrogens(), 0);
    for (const auto& [partner, bond] : partners) {
        const int order = orders[static_cast<size_t>(bond)];
        valence += order;
        anyRingBond = anyRingBond || inRing[static_cast<size_t>(bond)];
        if (order == 2 && doubleBond < 0) {
            doubleBond = bond;
        } else if (order != 1) {
            return kCannotJoin;
        }
    }
    // An atom above its default valence (the sulfur of a sulfoxide) keeps
    // its electrons to its own bonds.
    if (!anyRingBond || valence > ValenceModel::DefaultValence(atom, atomicNumber)) {
        return kCannotJoin;
    }
    const int connections = static_cast<int>(partners.size()) + std::max<int>(atom.GetNumHydrogens(), 0);
    if (doubleBond >= 0) {
        if (inRing[static_cast<size_t>(doubleBond)]) {
            return 1;
        }
        const auto [a1, a2] = graph.ends[static_cast<size_t>(doubleBond)];
        const int partner = a1 == a ? a2 : a1;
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

struct Ring {
    std::vector<int> atoms;  // in ring order
    std::vector<int> bonds;
};

// The smallest ring through each bond of the joinable part, found by a
// breadth-first walk from one end to the other around the bond; each ring
// once.
std::vector<Ring> smallestRings(const Graph& graph, const std::vector<char>& joinable)
{
    const size_t atomCount = graph.adjacent.size();
    std::vector<Ring> rings;
    std::vector<std::vector<int>> seen;
    std::vector<int> parentBond(atomCount);
    std::vector<int> queue;
    for (size_t j = 0; j < graph.ends.size(); ++j) {
        if (!joinable[j]) {
            continue;
        }
        const auto [from, to] = graph.ends[j];
        std::fill(parentBond.begin(), parentBond.end(), -2);
        parentBond[static_cast<size_t>(from)] = -1;
        queue.assign(1, from);
        for (size_t head = 0; head < queue.size() && parentBond[static_cast<size_t>(to)] == -2; ++head) {
            for (const auto& [partner, bond] : graph.adjacent[static_cast<size_t>(queue[head])]) {
                if (static_cast<size_t>(bond) == j || !joinable[static_cast<size_t>(bond)] ||
                    parentBond[static_cast<size_t>(partner)] != -2) {
                    continue;
                }
                parentBond[static_cast<size_t>(partner)] = bond;
                queue.push_back(partner);
            }
        }
        if (parentBond[static_cast<size_t>(to)] == -2) {
            continue;
        }
        Ring ring;
        ring.bonds.push_back(static_cast<int>(j));
        for (int atom = to; atom != from;) {
            ring.atoms.push_back(atom);
            const int bond = parentBond[static_cast<size_t>(atom)];
            ring.bonds.push_back(bond);
            const auto [a, b] = graph.ends[static_cast<size_t>(bond)];
            atom = a == atom ? b : a;
        }
        ring.atoms.push_back(from);
        std::vector<int> key = ring.atoms;
        std::sort(key.begin(), key.end());
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
            seen.push_back(std::move(key));
            rings.push_back(std::move(ring));
        }
    }
    return rings;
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
    const int atomCount = molecule.atoms.GetCount();
    const int bondCount = molecule.bonds.GetCount();
    m_atoms.assign(static_cast<size_t>(atomCount), 0);
    m_bonds.assign(static_cast<size_t>(bondCount), 0);
    const Graph graph = buildGraph(molecule);
    std::vector<int> orders(static_cast<size_t>(bondCount));
    for (int j = 0; j < bondCount; ++j) {
        orders[static_cast<size_t>(j)] = kekule.GetBondOrder(molecule.bonds, j);
        // Aromatic as written where no Kekule form says otherwise.
        if (kekule.IsWithoutForm(j) && graph.ends[static_cast<size_t>(j)].first >= 0) {
            m_bonds[static_cast<size_t>(j)] = 1;
            m_atoms[static_cast<size_t>(graph.ends[static_cast<size_t>(j)].first)] = 1;
            m_atoms[static_cast<size_t>(graph.ends[static_cast<size_t>(j)].second)] = 1;
        }
    }
    const std::vector<char> inRing = ringBonds(graph);
    std::vector<int> electrons(static_cast<size_t>(atomCount), kCannotJoin);
    for (int a = 0; a < atomCount; ++a) {
        electrons[static_cast<size_t>(a)] = piElectrons(molecule, graph, orders, inRing, a);
    }
    std::vector<char> joinable(static_cast<size_t>(bondCount), 0);
    for (int j = 0; j < bondCount; ++j) {
        const auto [a, b] = graph.ends[static_cast<size_t>(j)];
        joinable[static_cast<size_t>(j)] = a >= 0 && inRing[static_cast<size_t>(j)] &&
                                           electrons[static_cast<size_t>(a)] != kCannotJoin &&
                                           electrons[static_cast<size_t>(b)] != kCannotJoin;
    }
    const std::vector<Ring> rings = smallestRings(graph, joinable);
    if (rings.empty()) {
        return;
    }

    auto mark = [&](const Ring& ring) {
        for (int atom : ring.atoms) {
            m_atoms[static_cast<size_t>(atom)] = 1;
        }
        for (int bond : ring.bonds) {
            m_bonds[static_cast<size_t>(bond)] = 1;
        }
    };
    // Fused systems: rings that share a bond, by a bond-to-ring map.
    const size_t ringCount = rings.size();
    std::vector<int> systemOf(ringCount);
    for (size_t r = 0; r < ringCount; ++r) {
        systemOf[r] = static_cast<int>(r);
    }
    auto root = [&](int r) {
        while (systemOf[static_cast<size_t>(r)] != r) {
            r = systemOf[static_cast<size_t>(r)] = systemOf[static_cast<size_t>(systemOf[static_cast<size_t>(r)])];
        }
        return r;
    };
    std::vector<int> ringOfBond(static_cast<size_t>(bondCount), -1);
    std::vector<std::vector<char>> fusedWith(ringCount, std::vector<char>(ringCount, 0));
    for (size_t r = 0; r < ringCount; ++r) {
        int sum = 0;
        for (int atom : rings[r].atoms) {
            sum += electrons[static_cast<size_t>(atom)];
        }
        if (isHueckel(sum)) {
            mark(rings[r]);
        }
        for (int bond : rings[r].bonds) {
            const int other = ringOfBond[static_cast<size_t>(bond)];
            if (other < 0) {
                ringOfBond[static_cast<size_t>(bond)] = static_cast<int>(r);
            } else {
                systemOf[static_cast<size_t>(root(other))] = root(static_cast<int>(r));
            }
        }
    }
    for (size_t r = 0; r < ringCount; ++r) {
        for (size_t s = r + 1; s < ringCount; ++s) {
            for (int bond : rings[r].bonds) {
                if (std::find(rings[s].bonds.begin(), rings[s].bonds.end(), bond) != rings[s].bonds.end()) {
                    fusedWith[r][s] = fusedWith[s][r] = 1;
                    break;
                }
            }
        }
    }

    std::vector<int> stamp(static_cast<size_t>(atomCount), 0);
    std::vector<int> bondStamp(static_cast<size_t>(bondCount), 0);
    int stampValue = 0;
    for (size_t r = 0; r < ringCount; ++r) {
        if (root(static_cast<int>(r)) != static_cast<int>(r)) {
            continue;
        }
        std::vector<int> members;
        for (size_t s = 0; s < ringCount; ++s) {
            if (root(static_cast<int>(s)) == static_cast<int>(r)) {
                members.push_back(static_cast<int>(s));
            }
        }
        const size_t k = members.size();
        if (k < 2) {
            continue;
        }
        // Sets of two or more fused rings: all of them up to the bound,
        // fused pairs beyond it.
        auto trySet = [&](const std::vector<int>& set) {
            ++stampValue;
            int sum = 0;
            for (int ring : set) {
                for (int atom : rings[static_cast<size_t>(ring)].atoms) {
                    if (stamp[static_cast<size_t>(atom)] != stampValue) {
                        stamp[static_cast<size_t>(atom)] = stampValue;
                        sum += electrons[static_cast<size_t>(atom)];
                    }
                }
            }
            if (!isHueckel(sum)) {
                return;
            }
            // The set's atoms and its outline: a bond two of its rings
            // share lies inside it and takes no mark from it.
            ++stampValue;
            for (int ring : set) {
                for (int bond : rings[static_cast<size_t>(ring)].bonds) {
                    int& seen = bondStamp[static_cast<size_t>(bond)];
                    seen = seen == stampValue || seen == -stampValue ? -stampValue : stampValue;
                }
            }
            for (int ring : set) {
                for (int atom : rings[static_cast<size_t>(ring)].atoms) {
                    m_atoms[static_cast<size_t>(atom)] = 1;
                }
                for (int bond : rings[static_cast<size_t>(ring)].bonds) {
                    if (bondStamp[static_cast<size_t>(bond)] == stampValue) {
                        m_bonds[static_cast<size_t>(bond)] = 1;
                    }
                }
            }
        };
        if (static_cast<int>(k) > kMaxFusedRings) {
            for (size_t i = 0; i < k; ++i) {
                for (size_t j = i + 1; j < k; ++j) {
                    if (fusedWith[static_cast<size_t>(members[i])][static_cast<size_t>(members[j])]) {
                        trySet({members[i], members[j]});
                    }
                }
            }
            continue;
        }
        std::vector<int> set;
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
                        if ((reached & (1u << j)) &&
                            fusedWith[static_cast<size_t>(members[i])][static_cast<size_t>(members[j])]) {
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
            set.clear();
            for (size_t i = 0; i < k; ++i) {
                if (mask & (1u << i)) {
                    set.push_back(members[i]);
                }
            }
            trySet(set);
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
