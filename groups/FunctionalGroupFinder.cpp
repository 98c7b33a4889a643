// SPDX-License-Identifier: BSD-3-Clause
#include "groups/FunctionalGroupFinder.h"

#include <algorithm>

#include "groups/FunctionalGroupCatalogue.h"
#include "molecule/BondEnds.h"

namespace kelvane {

const char FunctionalGroupFinder::kMethodName[] = "Functional groups";

namespace {

// What the marking tells apart; every other element is a heteroatom like
// any other.
enum class Kind : unsigned char { kOther, kHydrogen, kCarbon, kNitrogen, kOxygen, kSulfur };

Kind kindOf(const CString& symbol)
{
    if (symbol.GetLength() != 1) {
        return Kind::kOther;
    }
    switch (symbol.str()[0]) {
    case 'C': return Kind::kCarbon;
    case 'N': return Kind::kNitrogen;
    case 'O': return Kind::kOxygen;
    case 'S': return Kind::kSulfur;
    case 'H': case 'D': case 'T': return Kind::kHydrogen;
    default: return Kind::kOther;
    }
}

// O, N or S: the atoms of acetal-like carbons and of three-membered rings.
bool isOxygenNitrogenOrSulfur(Kind kind)
{
    return kind == Kind::kOxygen || kind == Kind::kNitrogen || kind == Kind::kSulfur;
}

struct HalfBond {
    int atom;
    int bond;
};

// A run of half bonds, for range-for.
struct HalfBonds {
    const HalfBond* first;
    const HalfBond* last;
    const HalfBond* begin() const { return first; }
    const HalfBond* end() const { return last; }
};

// The molecule as bond lists per atom, hydrogens included as atoms, with
// the molecule's own aromaticity test by atom and by bond. Flat, so that a
// molecule costs no allocation once the lists have grown; kept per thread
// (scratch()).
class Graph {
public:
    void Read(MoleculeReading& molecule);

    int AtomCount() const { return static_cast<int>(m_atoms.size()); }
    Kind KindOf(int atom) const { return m_atoms[static_cast<size_t>(atom)].kind; }
    // Neighbours in the molfile, hydrogen atoms among them, and implicit hydrogens.
    int TotalDegree(int atom) const { return m_atoms[static_cast<size_t>(atom)].totalDegree; }
    HalfBonds Bonds(int atom) const
    {
        const HalfBond* first = m_halves.data() + m_atoms[static_cast<size_t>(atom)].first;
        return {first, first + m_atoms[static_cast<size_t>(atom)].count};
    }
    int OrderOf(int bond) const { return m_bonds[static_cast<size_t>(bond)].order; }
    bool IsAromaticBond(int bond) const { return m_bonds[static_cast<size_t>(bond)].aromatic; }
    // By atom, as the catalogue's naming reads them.
    const std::vector<bool>& AromaticAtoms() const { return m_aromaticAtoms; }
    bool Aliphatic(int atom) const { return !m_aromaticAtoms[static_cast<size_t>(atom)]; }

private:
    struct AtomEntry {
        Kind kind;
        int totalDegree;
        int first;  // its half bonds in m_halves
        int count;
    };
    struct BondEntry {
        int order;
        bool aromatic;
    };

    std::vector<AtomEntry> m_atoms;
    std::vector<HalfBond> m_halves;
    std::vector<BondEntry> m_bonds;  // the bonds that join two atoms, in molfile order
    std::vector<bool> m_aromaticAtoms;
};

// Two passes over the bonds: the first counts each atom's bonds, the second
// lays them out in bond order.
void Graph::Read(MoleculeReading& molecule)
{
    const int atoms = molecule.GetNumAtoms();
    m_atoms.resize(static_cast<size_t>(atoms));
    m_aromaticAtoms.resize(static_cast<size_t>(atoms));
    for (int i = 0; i < atoms; ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        m_atoms[static_cast<size_t>(i)] = {kindOf(atom.m_id), atom.GetNumHydrogens(), 0, 0};
        m_aromaticAtoms[static_cast<size_t>(i)] = molecule.IsAromaticAtom(i);
    }
    m_bonds.clear();
    const int bonds = molecule.GetNumBonds();
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = 0; b < bonds; ++b) {
            const Bond& bond = molecule.GetBondAt(b);
            const int a1 = bondEndIndex(bond.GetAtom1(), atoms);
            const int a2 = bondEndIndex(bond.GetAtom2(), atoms);
            if (a1 < 0 || a2 < 0 || bondsAtomToItself(a1, a2)) {
                continue;
            }
            AtomEntry& end1 = m_atoms[static_cast<size_t>(a1)];
            AtomEntry& end2 = m_atoms[static_cast<size_t>(a2)];
            if (pass == 0) {
                ++end1.count;
                ++end2.count;
                continue;
            }
            const int id = static_cast<int>(m_bonds.size());
            m_bonds.push_back({bond.GetOrder(), molecule.IsAromaticBond(b)});
            m_halves[static_cast<size_t>(end1.first + end1.count++)] = {a2, id};
            m_halves[static_cast<size_t>(end2.first + end2.count++)] = {a1, id};
        }
        if (pass == 0) {
            int first = 0;
            for (AtomEntry& atom : m_atoms) {
                atom.totalDegree += atom.count;
                atom.first = first;
                first += atom.count;
                atom.count = 0;
            }
            m_halves.resize(static_cast<size_t>(first));
        }
    }
}

// What find works in, per thread so that molecules can be searched on
// different threads at once, and kept from one molecule to the next.
struct Scratch {
    Graph graph;
    std::vector<char> marked;
    std::vector<char> seen;
};
thread_local Scratch t_scratch;

// Out of line so that callers hold the address instead of looking the
// thread-local up again at every use, which in a library is a call each.
[[gnu::noinline]] Scratch& scratch()
{
    return t_scratch;
}

// --- Marking ------------------------------------------------------------------------

class Marker {
public:
    Marker(const Graph& graph, Hash<int, Array<int>>& rings, std::vector<char>& marked)
        : m_graph(graph), m_marked(marked)
    {
        m_marked.assign(static_cast<size_t>(graph.AtomCount()), 0);
        for (int atom = 0; atom < graph.AtomCount(); ++atom) {
            const Kind kind = graph.KindOf(atom);
            if (kind != Kind::kCarbon && kind != Kind::kHydrogen) {
                mark(atom);
            }
            markMultipleBonds(atom);
            markAcetalCarbon(atom);
        }
        markThreeMemberedRings(rings);
    }

    // Bonded marked atoms merged, each group's atoms ascending, groups by
    // their lowest atom; seen is the walk's memory.
    std::vector<std::vector<int>> Groups(std::vector<char>& seen) const;

private:
    bool aliphatic(int atom) const { return m_graph.Aliphatic(atom); }
    void mark(int atom) { m_marked[static_cast<size_t>(atom)] = 1; }
    void markMultipleBonds(int atom);
    void markAcetalCarbon(int atom);
    void markThreeMemberedRings(Hash<int, Array<int>>& rings);

    const Graph& m_graph;
    std::vector<char>& m_marked;
};

// An aliphatic atom double- or triple-bonded (not aromatic) to anything but
// carbon, and both carbons of an aliphatic C=C or C#C.
void Marker::markMultipleBonds(int atom)
{
    if (!aliphatic(atom)) {
        return;
    }
    for (const HalfBond& half : m_graph.Bonds(atom)) {
        const int order = m_graph.OrderOf(half.bond);
        if ((order != 2 && order != 3) || m_graph.IsAromaticBond(half.bond)) {
            continue;
        }
        const Kind other = m_graph.KindOf(half.atom);
        const bool carbonPair = m_graph.KindOf(atom) == Kind::kCarbon && other == Kind::kCarbon && aliphatic(half.atom);
        if (other != Kind::kCarbon || carbonPair) {
            mark(atom);
            mark(half.atom);
        }
    }
}

// An sp3 carbon with single bonds to at least two aliphatic O, N or S.
void Marker::markAcetalCarbon(int atom)
{
    if (m_graph.KindOf(atom) != Kind::kCarbon || !aliphatic(atom) || m_graph.TotalDegree(atom) != 4) {
        return;
    }
    auto partner = [&](const HalfBond& half) {
        return m_graph.OrderOf(half.bond) == 1 && aliphatic(half.atom) &&
               isOxygenNitrogenOrSulfur(m_graph.KindOf(half.atom));
    };
    const HalfBonds bonds = m_graph.Bonds(atom);
    if (std::count_if(bonds.begin(), bonds.end(), partner) < 2) {
        return;
    }
    mark(atom);
    for (const HalfBond& half : bonds) {
        if (partner(half)) {
            mark(half.atom);
        }
    }
}

// Oxiranes, aziridines and thiiranes: O, N or S and two carbons, all
// aliphatic, in a ring of three. An atom index outside the molecule is no
// ring atom.
void Marker::markThreeMemberedRings(Hash<int, Array<int>>& rings)
{
    for (int r = 0; r < rings.GetCount(); ++r) {
        const Array<int>& found = rings.GetValueAt(r);
        int ring[3];
        int size = 0;
        for (int i = 0; i < found.GetSize() && size <= 3; ++i) {
            if (found[i] >= 0 && found[i] < m_graph.AtomCount()) {
                if (size < 3) {
                    ring[size] = found[i];
                }
                ++size;
            }
        }
        if (size != 3 || !std::all_of(ring, ring + 3, [&](int atom) { return aliphatic(atom); })) {
            continue;
        }
        const auto carbons =
            std::count_if(ring, ring + 3, [&](int atom) { return m_graph.KindOf(atom) == Kind::kCarbon; });
        const auto heteroatoms =
            std::count_if(ring, ring + 3, [&](int atom) { return isOxygenNitrogenOrSulfur(m_graph.KindOf(atom)); });
        if (carbons == 2 && heteroatoms == 1) {
            for (int atom : ring) {
                mark(atom);
            }
        }
    }
}

std::vector<std::vector<int>> Marker::Groups(std::vector<char>& seen) const
{
    std::vector<std::vector<int>> groups;
    seen.assign(m_marked.size(), 0);
    for (int start = 0; start < m_graph.AtomCount(); ++start) {
        if (!m_marked[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)]) {
            continue;
        }
        std::vector<int> group = {start};
        seen[static_cast<size_t>(start)] = 1;
        for (size_t next = 0; next < group.size(); ++next) {
            for (const HalfBond& half : m_graph.Bonds(group[next])) {
                if (m_marked[static_cast<size_t>(half.atom)] && !seen[static_cast<size_t>(half.atom)]) {
                    seen[static_cast<size_t>(half.atom)] = 1;
                    group.push_back(half.atom);
                }
            }
        }
        std::sort(group.begin(), group.end());
        groups.push_back(std::move(group));
    }
    return groups;
}

bool containsAtom(const std::vector<int>& sorted, int atom)
{
    return std::binary_search(sorted.begin(), sorted.end(), atom);
}

void addOnce(Array<CString>& names, const CString& name)
{
    for (int i = 0; i < names.GetSize(); ++i) {
        if (names[i] == name) {
            return;
        }
    }
    names.Add(name);
}

}  // namespace

std::vector<FunctionalGroupFinder::Group> FunctionalGroupFinder::find(MoleculeReading& molecule)
{
    Scratch& s = scratch();
    s.graph.Read(molecule);
    // One ring search serves the marking and the naming.
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    std::vector<std::vector<int>> atomSets = Marker(s.graph, rings, s.marked).Groups(s.seen);
    const std::vector<CString> names =
        FunctionalGroupCatalogue::nameGroups(molecule, rings, atomSets, s.graph.AromaticAtoms());
    std::vector<Group> groups;
    groups.reserve(atomSets.size());
    for (size_t g = 0; g < atomSets.size(); ++g) {
        groups.push_back({std::move(atomSets[g]), names[g]});
    }
    return groups;
}

void FunctionalGroupFinder::forSelection(MoleculeReading& molecule, Array<CString>& names, bool showAll)
{
    std::vector<int> selected;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        if (atom.IsSelected() && kindOf(atom.GetId()) != Kind::kHydrogen) {
            selected.push_back(i);
        }
    }
    if (!showAll && selected.empty()) {
        return;
    }
    for (const Group& group : find(molecule)) {
        const bool inside = std::all_of(group.atoms.begin(), group.atoms.end(),
                                        [&](int atom) { return containsAtom(selected, atom); });
        const bool covering = std::all_of(selected.begin(), selected.end(),
                                          [&](int atom) { return containsAtom(group.atoms, atom); });
        if (showAll || inside || covering) {
            addOnce(names, group.name);
        }
    }
}

}  // namespace kelvane
