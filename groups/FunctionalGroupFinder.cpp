#include "groups/FunctionalGroupFinder.h"

#include <algorithm>

#include "groups/FunctionalGroupCatalogue.h"

namespace kelvane {

const char FunctionalGroupFinder::kMethodName[] = "Functional groups";

namespace {

enum class Kind : unsigned char { kOther, kHydrogen, kBoron, kCarbon, kNitrogen, kPhosphorus, kChalcogen, kOxygen };

Kind kindOf(const CString& symbol)
{
    struct Entry {
        const char* symbol;
        Kind kind;
    };
    static const Entry kKinds[] = {
        {"C", Kind::kCarbon},     {"N", Kind::kNitrogen},  {"O", Kind::kOxygen},    {"S", Kind::kChalcogen},
        {"H", Kind::kHydrogen},   {"D", Kind::kHydrogen},  {"T", Kind::kHydrogen},  {"P", Kind::kPhosphorus},
        {"Se", Kind::kChalcogen}, {"Te", Kind::kChalcogen}, {"B", Kind::kBoron},
    };
    for (const Entry& entry : kKinds) {
        if (symbol == entry.symbol) {
            return entry.kind;
        }
    }
    return Kind::kOther;
}

// O, N or S: the atoms of acetal-like carbons and of three-membered rings.
bool isOxygenNitrogenOrSulfur(Kind kind, const CString& symbol)
{
    return kind == Kind::kOxygen || kind == Kind::kNitrogen || (kind == Kind::kChalcogen && symbol == "S");
}

struct HalfBond {
    int atom;
    int bond;
};

// The molecule as bond lists per atom, hydrogens included as atoms.
class Graph {
public:
    explicit Graph(MoleculeReading& molecule);

    int AtomCount() const { return static_cast<int>(m_kinds.size()); }
    Kind KindOf(int atom) const { return m_kinds[static_cast<size_t>(atom)]; }
    const CString& SymbolOf(int atom) const { return m_symbols[static_cast<size_t>(atom)]; }
    int ChargeOf(int atom) const { return m_charges[static_cast<size_t>(atom)]; }
    // Neighbours in the molfile, hydrogen atoms among them, and implicit hydrogens.
    int TotalDegree(int atom) const
    {
        return static_cast<int>(Bonds(atom).size()) + m_implicitHydrogens[static_cast<size_t>(atom)];
    }
    const std::vector<HalfBond>& Bonds(int atom) const { return m_bonds[static_cast<size_t>(atom)]; }
    int OrderOf(int bond) const { return m_orders[static_cast<size_t>(bond)]; }
    int BondCount() const { return static_cast<int>(m_orders.size()); }
    // The bond's index in the molecule's bond list.
    int MolfileBondOf(int bond) const { return m_molfileBonds[static_cast<size_t>(bond)]; }

private:
    std::vector<Kind> m_kinds;
    std::vector<CString> m_symbols;
    std::vector<int> m_charges;
    std::vector<int> m_implicitHydrogens;
    std::vector<std::vector<HalfBond>> m_bonds;
    std::vector<int> m_orders;
    std::vector<int> m_molfileBonds;
};

Graph::Graph(MoleculeReading& molecule)
{
    const int atoms = molecule.GetNumAtoms();
    m_kinds.reserve(static_cast<size_t>(atoms));
    for (int i = 0; i < atoms; ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        m_symbols.push_back(atom.GetId());
        m_kinds.push_back(kindOf(m_symbols.back()));
        m_charges.push_back(atom.m_charge);
        m_implicitHydrogens.push_back(atom.GetNumHydrogens());
    }
    m_bonds.resize(static_cast<size_t>(atoms));
    for (int b = 0; b < molecule.GetNumBonds(); ++b) {
        const Bond& bond = molecule.GetBondAt(b);
        const int a1 = bond.GetAtom1() - 1;
        const int a2 = bond.GetAtom2() - 1;
        if (a1 < 0 || a2 < 0 || a1 >= atoms || a2 >= atoms || a1 == a2) {
            continue;
        }
        const int id = static_cast<int>(m_orders.size());
        m_orders.push_back(bond.GetOrder());
        m_molfileBonds.push_back(b);
        m_bonds[static_cast<size_t>(a1)].push_back({a2, id});
        m_bonds[static_cast<size_t>(a2)].push_back({a1, id});
    }
}

// The molecule's own aromaticity test, by atom and by bond.
struct Aromaticity {
    std::vector<bool> atoms;
    std::vector<bool> bonds;
};

using Rings = std::vector<std::vector<int>>;

// The ring search's rings, with any atom index outside the molecule left out.
Rings ringsOf(MoleculeReading& molecule, int atomCount)
{
    Hash<int, Array<int>> found;
    molecule.GetRings(found);
    Rings rings(static_cast<size_t>(found.GetCount()));
    for (int r = 0; r < found.GetCount(); ++r) {
        const Array<int>& ring = found.GetValueAt(r);
        for (int i = 0; i < ring.GetSize(); ++i) {
            if (ring[i] >= 0 && ring[i] < atomCount) {
                rings[static_cast<size_t>(r)].push_back(ring[i]);
            }
        }
    }
    return rings;
}

Aromaticity findAromaticity(MoleculeReading& molecule, const Graph& graph)
{
    Aromaticity aromatic;
    for (int a = 0; a < graph.AtomCount(); ++a) {
        aromatic.atoms.push_back(molecule.IsAromaticAtom(a));
    }
    for (int b = 0; b < graph.BondCount(); ++b) {
        aromatic.bonds.push_back(molecule.IsAromaticBond(graph.MolfileBondOf(b)));
    }
    return aromatic;
}

// --- Marking ------------------------------------------------------------------------

class Marker {
public:
    Marker(const Graph& graph, const Aromaticity& aromatic, const Rings& rings)
        : m_graph(graph), m_aromatic(aromatic), m_marked(static_cast<size_t>(graph.AtomCount()), false)
    {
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

    std::vector<std::vector<int>> Groups() const;

private:
    bool aliphatic(int atom) const { return !m_aromatic.atoms[static_cast<size_t>(atom)]; }
    void mark(int atom) { m_marked[static_cast<size_t>(atom)] = true; }
    void markMultipleBonds(int atom);
    void markAcetalCarbon(int atom);
    void markThreeMemberedRings(const Rings& rings);

    const Graph& m_graph;
    const Aromaticity& m_aromatic;
    std::vector<bool> m_marked;
};

// An aliphatic atom double- or triple-bonded (not aromatic) to anything but
// carbon, and both carbons of an aliphatic C=C or C#C.
void Marker::markMultipleBonds(int atom)
{
    for (const HalfBond& half : m_graph.Bonds(atom)) {
        const int order = m_graph.OrderOf(half.bond);
        if ((order != 2 && order != 3) || m_aromatic.bonds[static_cast<size_t>(half.bond)] || !aliphatic(atom)) {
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
    int partners = 0;
    for (const HalfBond& half : m_graph.Bonds(atom)) {
        partners += m_graph.OrderOf(half.bond) == 1 && aliphatic(half.atom) &&
                            isOxygenNitrogenOrSulfur(m_graph.KindOf(half.atom), m_graph.SymbolOf(half.atom))
                        ? 1
                        : 0;
    }
    if (partners < 2) {
        return;
    }
    mark(atom);
    for (const HalfBond& half : m_graph.Bonds(atom)) {
        if (m_graph.OrderOf(half.bond) == 1 && aliphatic(half.atom) &&
            isOxygenNitrogenOrSulfur(m_graph.KindOf(half.atom), m_graph.SymbolOf(half.atom))) {
            mark(half.atom);
        }
    }
}

// Oxiranes, aziridines and thiiranes: O, N or S and two carbons, all
// aliphatic, in a ring of three.
void Marker::markThreeMemberedRings(const Rings& rings)
{
    for (const std::vector<int>& ring : rings) {
        if (ring.size() != 3 || !std::all_of(ring.begin(), ring.end(), [&](int atom) { return aliphatic(atom); })) {
            continue;
        }
        const int carbons = static_cast<int>(std::count_if(
            ring.begin(), ring.end(), [&](int atom) { return m_graph.KindOf(atom) == Kind::kCarbon; }));
        const int heteroatoms = static_cast<int>(std::count_if(ring.begin(), ring.end(), [&](int atom) {
            return isOxygenNitrogenOrSulfur(m_graph.KindOf(atom), m_graph.SymbolOf(atom));
        }));
        if (carbons == 2 && heteroatoms == 1) {
            for (int atom : ring) {
                mark(atom);
            }
        }
    }
}

// Bonded marked atoms merged, each group's atoms ascending, groups by their
// lowest atom.
std::vector<std::vector<int>> Marker::Groups() const
{
    std::vector<std::vector<int>> groups;
    std::vector<bool> seen(m_marked.size(), false);
    for (int start = 0; start < m_graph.AtomCount(); ++start) {
        if (!m_marked[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)]) {
            continue;
        }
        std::vector<int> group = {start};
        seen[static_cast<size_t>(start)] = true;
        for (size_t next = 0; next < group.size(); ++next) {
            for (const HalfBond& half : m_graph.Bonds(group[next])) {
                if (m_marked[static_cast<size_t>(half.atom)] && !seen[static_cast<size_t>(half.atom)]) {
                    seen[static_cast<size_t>(half.atom)] = true;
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
    Graph graph(molecule);
    const Rings rings = ringsOf(molecule, graph.AtomCount());
    const Aromaticity aromatic = findAromaticity(molecule, graph);
    const std::vector<std::vector<int>> atomSets = Marker(graph, aromatic, rings).Groups();
    const std::vector<CString> names = FunctionalGroupCatalogue::NameGroups(molecule, atomSets, aromatic.atoms);
    std::vector<Group> groups;
    for (size_t g = 0; g < atomSets.size(); ++g) {
        groups.push_back({atomSets[g], names[g]});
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
