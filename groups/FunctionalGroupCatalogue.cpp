#include "groups/FunctionalGroupCatalogue.h"

#include <algorithm>
#include <string>

namespace kelvane {

namespace {

// Positions in Names(); the two lists go together.
enum Group {
    kAlcohol,
    kPhenol,
    kEther,
    kAldehyde,
    kKetone,
    kCarboxylicAcid,
    kEster,
    kAmine,
    kAmide,
    kNitrile,
    kNitro,
    kHalide,
    kAromaticRing,
    kAlkene,
    kAlkyne,
    kThiol,
    kGroupCount
};

constexpr int kSingle = 1;
constexpr int kDouble = 2;
constexpr int kTriple = 3;
constexpr int kAromatic = Bond::kAromatic;

struct Neighbour {
    int atom;
    int order;
};

// One atom as the patterns see it: explicit hydrogens folded into the count,
// so a molfile with drawn hydrogens matches like one without.
struct Node {
    std::string symbol;
    int charge = 0;
    int hydrogens = 0;
    bool aromatic = false;
    std::vector<Neighbour> heavy;

    bool Is(const char* element) const { return symbol == element; }
    bool AllSingle() const
    {
        return std::all_of(heavy.begin(), heavy.end(), [](const Neighbour& n) { return n.order == kSingle; });
    }
};

bool contains(const std::vector<int>& sorted, int atom)
{
    return std::binary_search(sorted.begin(), sorted.end(), atom);
}

// A group of aromatic heteroatoms of one element is named by that element
// (a ring's nitrogen is no amine); empty for any other group.
CString aromaticHeteroatomName(MoleculeReading& molecule, const std::vector<int>& atoms, const std::vector<bool>& aromatic)
{
    static const char* const kAromatic[][2] = {
        {"N", "aromatic nitrogen"}, {"O", "aromatic oxygen"}, {"S", "aromatic sulfur"}};
    for (const auto& [symbol, name] : kAromatic) {
        const bool all = std::all_of(atoms.begin(), atoms.end(), [&, symbol = symbol](int atom) {
            return static_cast<size_t>(atom) < aromatic.size() && aromatic[static_cast<size_t>(atom)] &&
                   molecule.GetAtomAt(atom).GetId() == symbol;
        });
        if (all && !atoms.empty()) {
            return name;
        }
    }
    return CString();
}

}  // namespace

class FunctionalGroupCatalogue::Matcher {
public:
    explicit Matcher(Reading& molecule);

    std::vector<Occurrence> Find();

private:
    void readAtoms(Reading& molecule);
    void readBonds(Reading& molecule);
    void findAromaticRings(Reading& molecule);
    bool isAromaticRing(const std::vector<int>& ring) const;

    void matchOxygen(int atom);
    void matchCarbon(int atom);
    void matchCarbonyl(int carbon, int oxygen);
    void matchNitrogen(int atom);
    void matchOther(int atom);

    // The oxygen doubly bonded to carbon and to nothing else; -1 when none.
    int carbonylOxygen(int carbon) const;
    bool isCarbon(int atom) const { return m_nodes[atom].Is("C"); }
    void add(Group group, std::vector<int> atoms);

    std::vector<Node> m_nodes;
    std::vector<std::vector<std::vector<int>>> m_found;
};

FunctionalGroupCatalogue::Matcher::Matcher(Reading& molecule) : m_found(kGroupCount)
{
    readAtoms(molecule);
    readBonds(molecule);
    findAromaticRings(molecule);
}

void FunctionalGroupCatalogue::Matcher::readAtoms(Reading& molecule)
{
    m_nodes.resize(static_cast<size_t>(molecule.GetNumAtoms()));
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        const CString id = atom.GetId();
        m_nodes[i].symbol.assign(static_cast<const char*>(id), static_cast<size_t>(id.GetLength()));
        m_nodes[i].charge = atom.m_charge;
        m_nodes[i].hydrogens = atom.GetNumHydrogens();
    }
}

void FunctionalGroupCatalogue::Matcher::readBonds(Reading& molecule)
{
    const int count = static_cast<int>(m_nodes.size());
    for (int b = 0; b < molecule.GetNumBonds(); ++b) {
        const Bond& bond = molecule.GetBondAt(b);
        const int a1 = bond.GetAtom1() - 1;
        const int a2 = bond.GetAtom2() - 1;
        if (a1 < 0 || a2 < 0 || a1 >= count || a2 >= count || a1 == a2) {
            continue;
        }
        const bool hydrogen1 = m_nodes[a1].Is("H");
        const bool hydrogen2 = m_nodes[a2].Is("H");
        if (hydrogen1 || hydrogen2) {
            m_nodes[a1].hydrogens += hydrogen2 ? 1 : 0;
            m_nodes[a2].hydrogens += hydrogen1 ? 1 : 0;
            continue;
        }
        m_nodes[a1].heavy.push_back({a2, bond.GetOrder()});
        m_nodes[a2].heavy.push_back({a1, bond.GetOrder()});
    }
}

void FunctionalGroupCatalogue::Matcher::findAromaticRings(Reading& molecule)
{
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    for (int r = 0; r < rings.GetCount(); ++r) {
        const Array<int>& atoms = rings.GetValueAt(r);
        std::vector<int> ring;
        for (int i = 0; i < atoms.GetSize(); ++i) {
            ring.push_back(atoms[i]);
        }
        std::sort(ring.begin(), ring.end());
        if (!isAromaticRing(ring)) {
            continue;
        }
        for (int atom : ring) {
            m_nodes[atom].aromatic = true;
        }
        add(kAromaticRing, ring);
    }
}

// A chordless ring of five or six atoms whose ring bonds are all aromatic,
// or of six atoms with single and double bonds alternating around it.
bool FunctionalGroupCatalogue::Matcher::isAromaticRing(const std::vector<int>& ring) const
{
    if (ring.size() != 5 && ring.size() != 6) {
        return false;
    }
    bool allAromatic = true;
    bool alternating = ring.size() == 6;
    for (int atom : ring) {
        int inRing = 0;
        int doubles = 0;
        for (const Neighbour& n : m_nodes[atom].heavy) {
            if (!std::binary_search(ring.begin(), ring.end(), n.atom)) {
                continue;
            }
            ++inRing;
            allAromatic = allAromatic && n.order == kAromatic;
            doubles += n.order == kDouble ? 1 : 0;
            alternating = alternating && (n.order == kSingle || n.order == kDouble);
        }
        if (inRing != 2) {
            return false;
        }
        alternating = alternating && doubles == 1;
    }
    return allAromatic || alternating;
}

std::vector<FunctionalGroupCatalogue::Occurrence> FunctionalGroupCatalogue::Matcher::Find()
{
    for (int atom = 0; atom < static_cast<int>(m_nodes.size()); ++atom) {
        matchOxygen(atom);
        matchCarbon(atom);
        matchNitrogen(atom);
        matchOther(atom);
    }
    std::vector<Occurrence> occurrences;
    for (int group = 0; group < kGroupCount; ++group) {
        for (std::vector<int>& atoms : m_found[group]) {
            occurrences.push_back({group, std::move(atoms)});
        }
    }
    return occurrences;
}

void FunctionalGroupCatalogue::Matcher::matchOxygen(int atom)
{
    const Node& o = m_nodes[atom];
    if (!o.Is("O") || o.charge != 0 || !o.AllSingle()) {
        return;
    }
    if (o.hydrogens >= 1 && o.heavy.size() == 1 && isCarbon(o.heavy[0].atom)) {
        const Node& c = m_nodes[o.heavy[0].atom];
        if (c.aromatic) {
            add(kPhenol, {atom, o.heavy[0].atom});
        } else if (c.AllSingle()) {
            add(kAlcohol, {atom, o.heavy[0].atom});
        }
        return;
    }
    if (o.hydrogens == 0 && o.heavy.size() == 2) {
        const int c1 = o.heavy[0].atom;
        const int c2 = o.heavy[1].atom;
        if (isCarbon(c1) && isCarbon(c2) && carbonylOxygen(c1) < 0 && carbonylOxygen(c2) < 0) {
            add(kEther, {c1, atom, c2});
        }
    }
}

void FunctionalGroupCatalogue::Matcher::matchCarbon(int atom)
{
    const Node& c = m_nodes[atom];
    if (!c.Is("C")) {
        return;
    }
    const int oxygen = carbonylOxygen(atom);
    if (oxygen >= 0) {
        matchCarbonyl(atom, oxygen);
    }
    for (const Neighbour& n : c.heavy) {
        // Each carbon-carbon bond once, from its lower end.
        if (n.atom > atom && isCarbon(n.atom) && !c.aromatic && !m_nodes[n.atom].aromatic) {
            if (n.order == kDouble) {
                add(kAlkene, {atom, n.atom});
            } else if (n.order == kTriple) {
                add(kAlkyne, {atom, n.atom});
            }
        }
        if (n.order == kTriple && m_nodes[n.atom].Is("N") && m_nodes[n.atom].heavy.size() == 1) {
            add(kNitrile, {atom, n.atom});
        }
    }
}

void FunctionalGroupCatalogue::Matcher::matchCarbonyl(int carbon, int oxygen)
{
    const Node& c = m_nodes[carbon];
    std::vector<int> others;
    for (const Neighbour& n : c.heavy) {
        if (n.atom == oxygen) {
            continue;
        }
        if (n.order != kSingle) {
            return;
        }
        others.push_back(n.atom);
    }
    const bool carbonsOnly = std::all_of(others.begin(), others.end(), [this](int a) { return isCarbon(a); });
    if (carbonsOnly && c.hydrogens >= 1 && others.size() <= 1) {
        add(kAldehyde, {carbon, oxygen});
    }
    if (carbonsOnly && c.hydrogens == 0 && others.size() == 2) {
        add(kKetone, {carbon, oxygen});
    }
    for (int other : others) {
        const Node& n = m_nodes[other];
        if (n.Is("N")) {
            add(kAmide, {carbon, oxygen, other});
        }
        if (!n.Is("O")) {
            continue;
        }
        if (n.heavy.size() == 1 && ((n.hydrogens >= 1 && n.charge == 0) || n.charge == -1)) {
            add(kCarboxylicAcid, {carbon, oxygen, other});
        } else if (n.heavy.size() == 2 && n.charge == 0) {
            const int beyond = n.heavy[0].atom == carbon ? n.heavy[1].atom : n.heavy[0].atom;
            if (isCarbon(beyond)) {
                add(kEster, {carbon, oxygen, other});
            }
        }
    }
}

// Nitro in either writing: N(=O)=O, or [N+](=O)[O-]. An amine is a
// nitrogen with single bonds only, on carbon, and on no carbonyl (amide)
// or oxygen; a protonated amine counts.
void FunctionalGroupCatalogue::Matcher::matchNitrogen(int atom)
{
    const Node& n = m_nodes[atom];
    if (!n.Is("N")) {
        return;
    }
    std::vector<int> oxygens;
    int doubleOxygens = 0;
    bool onCarbon = false;
    bool onCarbonyl = false;
    for (const Neighbour& neighbour : n.heavy) {
        const Node& other = m_nodes[neighbour.atom];
        onCarbon = onCarbon || other.Is("C");
        onCarbonyl = onCarbonyl || (other.Is("C") && carbonylOxygen(neighbour.atom) >= 0);
        if (other.Is("O") && other.heavy.size() == 1) {
            oxygens.push_back(neighbour.atom);
            doubleOxygens += neighbour.order == kDouble ? 1 : 0;
        }
    }
    if (oxygens.size() == 2 && doubleOxygens >= 1) {
        const bool charged = doubleOxygens == 1;
        const int single = m_nodes[oxygens[0]].charge == -1 ? oxygens[0] : oxygens[1];
        if (!charged || (n.charge == 1 && m_nodes[single].charge == -1)) {
            std::vector<int> atoms = {atom, oxygens[0], oxygens[1]};
            std::sort(atoms.begin(), atoms.end());
            add(kNitro, atoms);
        }
        return;
    }
    if (oxygens.empty() && onCarbon && !onCarbonyl && !n.aromatic && n.AllSingle() &&
        (n.charge == 0 || n.charge == 1)) {
        add(kAmine, {atom});
    }
}

void FunctionalGroupCatalogue::Matcher::matchOther(int atom)
{
    const Node& x = m_nodes[atom];
    if (x.heavy.size() != 1 || x.heavy[0].order != kSingle || !isCarbon(x.heavy[0].atom) || x.charge != 0) {
        return;
    }
    if (x.Is("F") || x.Is("Cl") || x.Is("Br") || x.Is("I")) {
        add(kHalide, {atom, x.heavy[0].atom});
    } else if (x.Is("S") && x.hydrogens >= 1) {
        add(kThiol, {atom, x.heavy[0].atom});
    }
}

int FunctionalGroupCatalogue::Matcher::carbonylOxygen(int carbon) const
{
    for (const Neighbour& n : m_nodes[carbon].heavy) {
        const Node& o = m_nodes[n.atom];
        if (n.order == kDouble && o.Is("O") && o.heavy.size() == 1 && o.charge == 0) {
            return n.atom;
        }
    }
    return -1;
}

void FunctionalGroupCatalogue::Matcher::add(Group group, std::vector<int> atoms)
{
    std::sort(atoms.begin(), atoms.end());
    m_found[group].push_back(std::move(atoms));
}


const std::vector<const char*>& FunctionalGroupCatalogue::Names()
{
    static const std::vector<const char*> names = {
        "alcohol", "phenol", "ether",   "aldehyde", "ketone",        "carboxylic acid", "ester",  "amine",
        "amide",   "nitrile", "nitro",  "halide",   "aromatic ring", "alkene",          "alkyne", "thiol",
    };
    return names;
}

std::vector<FunctionalGroupCatalogue::Occurrence> FunctionalGroupCatalogue::find(Reading& molecule)
{
    return Matcher(molecule).Find();
}

void FunctionalGroupCatalogue::offer(Reading& molecule, const std::vector<int>& selected, Array<CString>& names)
{
    std::vector<int> all(selected);
    std::sort(all.begin(), all.end());
    std::vector<int> heavy;
    for (int atom : all) {
        if (atom >= 0 && atom < molecule.GetNumAtoms() && molecule.GetAtomAt(atom).GetId() != "H") {
            heavy.push_back(atom);
        }
    }
    if (heavy.empty()) {
        return;
    }
    std::vector<bool> offered(Names().size(), false);
    for (const Occurrence& occurrence : find(molecule)) {
        const std::vector<int>& atoms = occurrence.atoms;
        const bool inside = std::all_of(atoms.begin(), atoms.end(), [&](int a) { return contains(heavy, a); });
        const bool covering = std::all_of(heavy.begin(), heavy.end(), [&](int a) { return contains(atoms, a); });
        offered[occurrence.group] = offered[occurrence.group] || inside || covering;
    }
    for (size_t group = 0; group < offered.size(); ++group) {
        if (offered[group]) {
            names.Add(Names()[group]);
        }
    }
}

std::vector<CString> FunctionalGroupCatalogue::NameGroups(Reading& molecule,
                                                         const std::vector<std::vector<int>>& groups,
                                                         const std::vector<bool>& aromatic)
{
    const std::vector<Occurrence> occurrences = find(molecule);
    std::vector<CString> names;
    for (const std::vector<int>& atoms : groups) {
        const CString aromaticName = aromaticHeteroatomName(molecule, atoms, aromatic);
        if (!aromaticName.IsEmpty()) {
            names.push_back(aromaticName);
            continue;
        }
        int best = -1;
        size_t shared = 0;
        for (const Occurrence& occurrence : occurrences) {
            size_t inside = 0;
            bool fits = true;
            for (int atom : occurrence.atoms) {
                const bool in = contains(atoms, atom);
                inside += in ? 1 : 0;
                fits = fits && (in || molecule.GetAtomAt(atom).GetId() == "C");
            }
            if (fits && inside > shared) {
                best = occurrence.group;
                shared = inside;
            }
        }
        names.push_back(best >= 0 ? Names()[static_cast<size_t>(best)] : "functional group");
    }
    return names;
}

void FunctionalGroupCatalogue::forSelection(Reading& molecule, Array<CString>& names, bool showAll)
{
    if (showAll) {
        for (const char* name : Names()) {
            names.Add(name);
        }
        return;
    }
    std::vector<int> selected;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            selected.push_back(i);
        }
    }
    offer(molecule, selected, names);
}

}  // namespace kelvane
