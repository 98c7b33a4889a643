// SPDX-License-Identifier: BSD-3-Clause
#include "groups/FunctionalGroupCatalogue.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// Positions in Names(); the two lists go together.
enum Group {
    // The numbers also set the order in which ForEach visits, so moving an entry changes the order
    // of the names offer adds and which name wins a tie in nameGroups.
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
    // Must stay last: it sizes the counting array in orderByGroup.
    kGroupCount
};

// Orders are compared with these by equality, so a bond of some other order makes allSingle fail
// and passes none of the double, triple or aromatic tests.
constexpr int kSingle = 1;
constexpr int kDouble = 2;
constexpr int kTriple = 3;
constexpr int kAromatic = Bond::kAromatic;

// The symbols the patterns name; any other is kOther. Only "H" is
// hydrogen here: a drawn D or T is an atom of its own.
enum class Element : unsigned char {
    kOther,
    kHydrogen,
    kCarbon,
    kNitrogen,
    kOxygen,
    kSulfur,
    kFluorine,
    kChlorine,
    kBromine,
    kIodine
};

// The length is tested before the letter, so "Cl" is not taken for carbon. Case matters: "CL"
// gives kOther.
Element elementOf(const CString& symbol)
{
    const std::string& text = symbol.str();
    if (text.size() == 1) {
        switch (text[0]) {
        case 'C': return Element::kCarbon;
        case 'H': return Element::kHydrogen;
        case 'O': return Element::kOxygen;
        case 'N': return Element::kNitrogen;
        case 'S': return Element::kSulfur;
        case 'F': return Element::kFluorine;
        case 'I': return Element::kIodine;
        default: return Element::kOther;
        }
    }
    return text == "Cl" ? Element::kChlorine : text == "Br" ? Element::kBromine : Element::kOther;
}

// One bond seen from one end: the atom at the far end and the order. A bond between two heavy
// atoms is stored twice, once for each end.
struct Neighbour {
    int atom;
    int order;
};

// A run of neighbours, for range-for.
struct Neighbours {
    // Borrowed pointers into the matcher's m_neighbours, good until readBonds lays out the next
    // molecule. The index operator does not check its range, so callers look at size() first.
    const Neighbour* first;
    const Neighbour* last;
    const Neighbour* begin() const { return first; }
    const Neighbour* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    const Neighbour& operator[](size_t i) const { return first[i]; }
};

// One atom as the patterns see it: explicit hydrogens folded into the count,
// so a molfile with drawn hydrogens matches like one without.
struct Node {
    Element element = Element::kOther;
    // Set by findAromaticRings once the atom lies in at least one accepted ring.
    bool aromatic = false;
    int charge = 0;
    // Starts as the atom's own GetNumHydrogens; readBonds adds one for each bond to a drawn
    // hydrogen.
    int hydrogens = 0;
    // Its heavy neighbours: positions first to first + count of the matcher's list.
    int first = 0;
    // A tally in the first pass of readBonds and a fill position in the second, after which it is
    // the number of heavy neighbours. It stays 0 for a hydrogen atom.
    int count = 0;

    bool Is(Element e) const { return element == e; }
};

// The list must be ascending, because the search halves it; an unsorted list gives wrong answers
// without any error.
bool contains(const std::vector<int>& sorted, int atom)
{
    return std::binary_search(sorted.begin(), sorted.end(), atom);
}

// Finds every occurrence of every group in one molecule at a time. Flat,
// so that a molecule costs no allocation once the lists have grown; one
// per thread (matcher()).
class Matcher {
public:
    // Finds the occurrences in molecule, whose rings (GetRings) are given,
    // replacing the last molecule's.
    void Match(MoleculeReading& molecule, Hash<int, Array<int>>& rings);

    int AtomCount() const { return static_cast<int>(m_nodes.size()); }
    Element ElementOf(int atom) const { return m_nodes[static_cast<size_t>(atom)].element; }

    // visit(group, atoms, count) for each occurrence, by group in catalogue
    // order and within a group in the order found; atoms ascending.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        // The atom pointer handed to visit leads into m_foundAtoms, so a caller that keeps the
        // atoms must copy them before the next Match on this thread, and visit itself must not
        // start one.
        for (int index : m_order) {
            const Found& found = m_found[static_cast<size_t>(index)];
            visit(found.group, m_foundAtoms.data() + found.first, found.count);
        }
    }

private:
    struct Found {
        int group;
        // A position and not a pointer, since m_foundAtoms may move in memory while later
        // occurrences are added.
        int first;  // its atoms in m_foundAtoms
        int count;
    };

    void readAtoms(MoleculeReading& molecule);
    void readBonds(MoleculeReading& molecule);
    void findAromaticRings(Hash<int, Array<int>>& rings);
    bool isAromaticRing(const int* ring, int size) const;

    void matchOxygen(int atom);
    void matchCarbon(int atom);
    void matchCarbonyl(int carbon, int oxygen);
    void matchNitrogen(int atom);
    void matchOther(int atom);
    void orderByGroup();

    const Node& node(int atom) const { return m_nodes[static_cast<size_t>(atom)]; }
    Neighbours heavy(int atom) const
    {
        const Neighbour* first = m_neighbours.data() + node(atom).first;
        return {first, first + node(atom).count};
    }
    // Also true for an atom without heavy neighbours, so a caller that needs a partner has to
    // check the number of neighbours as well.
    bool allSingle(int atom) const
    {
        const Neighbours all = heavy(atom);
        return std::all_of(all.begin(), all.end(), [](const Neighbour& n) { return n.order == kSingle; });
    }
    // The oxygen doubly bonded to carbon and to nothing else; -1 when none.
    int carbonylOxygen(int carbon) const;
    bool isCarbon(int atom) const { return node(atom).Is(Element::kCarbon); }
    void add(Group group, std::initializer_list<int> atoms)
    {
        add(group, atoms.begin(), static_cast<int>(atoms.size()));
    }
    void add(Group group, const int* atoms, int count);

    std::vector<Node> m_nodes;
    std::vector<Neighbour> m_neighbours;
    std::vector<Found> m_found;
    std::vector<int> m_foundAtoms;
    std::vector<int> m_order;  // m_found's positions, by group
    // Scratch list of matchCarbonyl, kept as a member so that its storage is reused from one
    // carbon to the next.
    std::vector<int> m_others;
};

thread_local Matcher t_matcher;

// Out of line so that callers hold the address instead of looking the
// thread-local up again at every use, which in a library is a call each.
[[gnu::noinline]] Matcher& matcher()
{
    return t_matcher;
}

// The steps depend on each other: readBonds needs the elements to recognise hydrogens, the ring
// test needs the neighbour lists, and the patterns need the aromatic flags of an atom's neighbours
// too, so the rings must be finished before the first atom is matched.
void Matcher::Match(MoleculeReading& molecule, Hash<int, Array<int>>& rings)
{
    m_found.clear();
    m_foundAtoms.clear();
    readAtoms(molecule);
    readBonds(molecule);
    findAromaticRings(rings);
    for (int atom = 0; atom < AtomCount(); ++atom) {
        matchOxygen(atom);
        matchCarbon(atom);
        matchNitrogen(atom);
        matchOther(atom);
    }
    orderByGroup();
}

// A counting sort: by group, and in the order found within each.
void Matcher::orderByGroup()
{
    // Counts are kept one place higher than their group, so that after the running sum starts[g]
    // is where group g begins. Groups found as 2, 0, 2 give counts of 1 at place 1 and 2 at place
    // 3; the sums make starts[0] = 0 and starts[2] = 1.
    int starts[kGroupCount + 1] = {};
    for (const Found& found : m_found) {
        ++starts[found.group + 1];
    }
    for (int group = 0; group < kGroupCount; ++group) {
        starts[group + 1] += starts[group];
    }
    m_order.resize(m_found.size());
    for (size_t i = 0; i < m_found.size(); ++i) {
        // Each start moves on as it is used, which keeps the order found within a group. For
        // groups 2, 0, 2 the result is m_order = 1, 0, 2.
        m_order[static_cast<size_t>(starts[m_found[i].group]++)] = static_cast<int>(i);
    }
}

void Matcher::readAtoms(MoleculeReading& molecule)
{
    // Assigning fresh nodes, instead of resizing, also clears the aromatic flags, counts and
    // hydrogens left by the previous molecule.
    m_nodes.assign(static_cast<size_t>(molecule.GetNumAtoms()), Node());
    for (int i = 0; i < AtomCount(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        Node& n = m_nodes[static_cast<size_t>(i)];
        n.element = elementOf(atom.m_id);
        n.charge = atom.m_charge;
        n.hydrogens = atom.GetNumHydrogens();
    }
}

// Two passes over the bonds: the first counts each atom's heavy neighbours
// (and folds the bonds to hydrogens into its count), the second lays them
// out in bond order.
void Matcher::readBonds(MoleculeReading& molecule)
{
    const int count = AtomCount();
    const int bonds = molecule.GetNumBonds();
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = 0; b < bonds; ++b) {
            const Bond& bond = molecule.GetBondAt(b);
            const int a1 = bondEndIndex(bond.GetAtom1(), count);
            const int a2 = bondEndIndex(bond.GetAtom2(), count);
            // Both passes must skip the same bonds, or the second would write more or fewer
            // entries than the first made room for.
            if (a1 < 0 || a2 < 0 || bondsAtomToItself(a1, a2)) {
                continue;
            }
            Node& n1 = m_nodes[static_cast<size_t>(a1)];
            Node& n2 = m_nodes[static_cast<size_t>(a2)];
            const bool hydrogen1 = n1.Is(Element::kHydrogen);
            const bool hydrogen2 = n2.Is(Element::kHydrogen);
            if (hydrogen1 || hydrogen2) {
                // Hydrogens are added in the first pass alone, since a second round would double
                // them. The bond itself gets no neighbour entry, so size() of a neighbour run
                // means heavy atoms throughout the patterns.
                if (pass == 0) {
                    n1.hydrogens += hydrogen2 ? 1 : 0;
                    n2.hydrogens += hydrogen1 ? 1 : 0;
                }
                continue;
            }
            if (pass == 0) {
                ++n1.count;
                ++n2.count;
                continue;
            }
            // first + count is the next free place in the atom's run; count grows back to the
            // value the first pass found.
            m_neighbours[static_cast<size_t>(n1.first + n1.count++)] = {a2, bond.GetOrder()};
            m_neighbours[static_cast<size_t>(n2.first + n2.count++)] = {a1, bond.GetOrder()};
        }
        if (pass == 0) {
            // Turns the counts into start positions. Three atoms in a chain have counts 1, 2, 1,
            // so their runs start at 0, 1 and 3 and the list needs 4 entries, two for each bond.
            int first = 0;
            for (Node& n : m_nodes) {
                n.first = first;
                first += n.count;
                n.count = 0;
            }
            m_neighbours.resize(static_cast<size_t>(first));
        }
    }
}

void Matcher::findAromaticRings(Hash<int, Array<int>>& rings)
{
    for (int r = 0; r < rings.GetCount(); ++r) {
        const Array<int>& atoms = rings.GetValueAt(r);
        const int size = atoms.GetSize();
        // This also guards the fixed array below, which holds six atoms at most.
        if (size != 5 && size != 6) {
            continue;
        }
        int ring[6];
        bool inMolecule = true;
        for (int i = 0; i < size; ++i) {
            ring[i] = atoms[i];
            inMolecule = inMolecule && ring[i] >= 0 && ring[i] < AtomCount();
        }
        // isAromaticRing looks atoms up in the ring by binary search and so needs them ascending.
        // The order around the ring is lost, but that test works from the bonds and does not need
        // it.
        std::sort(ring, ring + size);
        // The range test comes first because node() does not check its index.
        if (!inMolecule || !isAromaticRing(ring, size)) {
            continue;
        }
        for (int i = 0; i < size; ++i) {
            // isAromaticRing does not read these flags, so the outcome for fused rings does not
            // depend on the order in which the rings come.
            m_nodes[static_cast<size_t>(ring[i])].aromatic = true;
        }
        add(kAromaticRing, ring, size);
    }
}

// A chordless ring of five or six atoms (ascending) whose ring bonds are all
// aromatic, or of six atoms with single and double bonds alternating around it.
bool Matcher::isAromaticRing(const int* ring, int size) const
{
    bool allAromatic = true;
    // A five-membered ring cannot alternate, so it passes only with aromatic bond orders.
    bool alternating = size == 6;
    for (int i = 0; i < size; ++i) {
        int inRing = 0;
        int doubles = 0;
        for (const Neighbour& n : heavy(ring[i])) {
            if (!std::binary_search(ring, ring + size, n.atom)) {
                continue;
            }
            ++inRing;
            allAromatic = allAromatic && n.order == kAromatic;
            doubles += n.order == kDouble ? 1 : 0;
            alternating = alternating && (n.order == kSingle || n.order == kDouble);
        }
        // Each ring atom must have exactly two bonds to other ring atoms: a third is a chord, and
        // fewer means the ring is not closed by the bonds read.
        if (inRing != 2) {
            return false;
        }
        // One double and one single bond at each of six atoms forces alternation. Benzene drawn
        // with three double bonds passes; cyclohexadiene fails at its first atom without a double
        // bond.
        alternating = alternating && doubles == 1;
    }
    return allAromatic || alternating;
}

void Matcher::matchOxygen(int atom)
{
    const Node& o = node(atom);
    if (!o.Is(Element::kOxygen) || o.charge != 0 || !allSingle(atom)) {
        return;
    }
    const Neighbours partners = heavy(atom);
    // The hydroxyl of a carboxylic acid gives no alcohol, because the double bond on its carbon
    // makes allSingle(carbon) false; matchCarbonyl reports it instead. An enol's hydroxyl matches
    // neither phenol nor alcohol for the same reason.
    if (o.hydrogens >= 1 && partners.size() == 1 && isCarbon(partners[0].atom)) {
        const int carbon = partners[0].atom;
        if (node(carbon).aromatic) {
            add(kPhenol, {atom, carbon});
        } else if (allSingle(carbon)) {
            add(kAlcohol, {atom, carbon});
        }
        return;
    }
    if (o.hydrogens == 0 && partners.size() == 2) {
        const int c1 = partners[0].atom;
        const int c2 = partners[1].atom;
        // An oxygen next to a carbonyl carbon is left out here, so an ester is not reported as an
        // ether too.
        if (isCarbon(c1) && isCarbon(c2) && carbonylOxygen(c1) < 0 && carbonylOxygen(c2) < 0) {
            add(kEther, {c1, atom, c2});
        }
    }
}

void Matcher::matchCarbon(int atom)
{
    const Node& c = node(atom);
    if (!c.Is(Element::kCarbon)) {
        return;
    }
    const int oxygen = carbonylOxygen(atom);
    if (oxygen >= 0) {
        matchCarbonyl(atom, oxygen);
    }
    for (const Neighbour& n : heavy(atom)) {
        // Each carbon-carbon bond once, from its lower end.
        if (n.atom > atom && isCarbon(n.atom) && !c.aromatic && !node(n.atom).aromatic) {
            // Carbons of an aromatic ring were excluded above, so the drawn double bonds of
            // benzene are no alkenes, while the vinyl bond of styrene is one.
            if (n.order == kDouble) {
                add(kAlkene, {atom, n.atom});
            } else if (n.order == kTriple) {
                add(kAlkyne, {atom, n.atom});
            }
        }
        // The nitrogen must have no other heavy neighbour, which rules out an isonitrile, where
        // the triple-bonded nitrogen also carries the rest of the molecule.
        if (n.order == kTriple && node(n.atom).Is(Element::kNitrogen) && heavy(n.atom).size() == 1) {
            add(kNitrile, {atom, n.atom});
        }
    }
}

void Matcher::matchCarbonyl(int carbon, int oxygen)
{
    m_others.clear();
    for (const Neighbour& n : heavy(carbon)) {
        if (n.atom == oxygen) {
            continue;
        }
        // Another bond that is not single, as in carbon dioxide or a ketene, means none of the
        // carbonyl patterns apply.
        if (n.order != kSingle) {
            return;
        }
        m_others.push_back(n.atom);
    }
    const bool carbonsOnly = std::all_of(m_others.begin(), m_others.end(), [this](int a) { return isCarbon(a); });
    const int hydrogens = node(carbon).hydrogens;
    // carbonsOnly is true for an empty list too, so formaldehyde, with two hydrogens and no other
    // neighbour, is an aldehyde.
    if (carbonsOnly && hydrogens >= 1 && m_others.size() <= 1) {
        add(kAldehyde, {carbon, oxygen});
    }
    if (carbonsOnly && hydrogens == 0 && m_others.size() == 2) {
        add(kKetone, {carbon, oxygen});
    }
    // Each neighbour is judged by itself, so one carbonyl can give several occurrences: urea gives
    // two amides, a carbamate an amide and an ester.
    for (int other : m_others) {
        const Node& n = node(other);
        if (n.Is(Element::kNitrogen)) {
            add(kAmide, {carbon, oxygen, other});
        }
        if (!n.Is(Element::kOxygen)) {
            continue;
        }
        const Neighbours partners = heavy(other);
        // A charge of -1 stands in for the hydrogen, so a carboxylate counts as the acid.
        if (partners.size() == 1 && ((n.hydrogens >= 1 && n.charge == 0) || n.charge == -1)) {
            add(kCarboxylicAcid, {carbon, oxygen, other});
        } else if (partners.size() == 2 && n.charge == 0) {
            // The partners come in bond order, so the carbonyl carbon may be either one. In an
            // anhydride the far atom is itself a carbonyl carbon, and the shared oxygen gives an
            // ester from both sides.
            const int beyond = partners[0].atom == carbon ? partners[1].atom : partners[0].atom;
            if (isCarbon(beyond)) {
                add(kEster, {carbon, oxygen, other});
            }
        }
    }
}

// Nitro in either writing: N(=O)=O, or [N+](=O)[O-]. An amine is a
// nitrogen with single bonds only, on carbon, and on no carbonyl (amide)
// or oxygen; a protonated amine counts.
void Matcher::matchNitrogen(int atom)
{
    const Node& n = node(atom);
    if (!n.Is(Element::kNitrogen)) {
        return;
    }
    // Room for two is enough: a third oxygen only raises the count, and with a count of three
    // neither nitro nor amine is reported.
    int oxygens[2] = {-1, -1};
    int oxygenCount = 0;
    int doubleOxygens = 0;
    bool onCarbon = false;
    bool onCarbonyl = false;
    for (const Neighbour& neighbour : heavy(atom)) {
        const Node& other = node(neighbour.atom);
        onCarbon = onCarbon || other.Is(Element::kCarbon);
        onCarbonyl = onCarbonyl || (other.Is(Element::kCarbon) && carbonylOxygen(neighbour.atom) >= 0);
        if (other.Is(Element::kOxygen) && other.count == 1) {
            if (oxygenCount < 2) {
                oxygens[oxygenCount] = neighbour.atom;
            }
            ++oxygenCount;
            doubleOxygens += neighbour.order == kDouble ? 1 : 0;
        }
    }
    if (oxygenCount == 2 && doubleOxygens >= 1) {
        const bool charged = doubleOxygens == 1;
        // When neither oxygen is charged this picks the second, whose charge then fails the test
        // below, so a half-charged drawing is not taken for nitro.
        const int single = node(oxygens[0]).charge == -1 ? oxygens[0] : oxygens[1];
        if (!charged || (n.charge == 1 && node(single).charge == -1)) {
            add(kNitro, {atom, oxygens[0], oxygens[1]});
        }
        return;
    }
    // Hydrogens are not counted, so primary, secondary and tertiary amines match alike, and so
    // does a quaternary nitrogen with charge 1.
    if (oxygenCount == 0 && onCarbon && !onCarbonyl && !n.aromatic && allSingle(atom) &&
        (n.charge == 0 || n.charge == 1)) {
        add(kAmine, {atom});
    }
}

// Covers the groups made of one end atom on a carbon. The charge test keeps out a thiolate, for
// instance.
void Matcher::matchOther(int atom)
{
    const Node& x = node(atom);
    const Neighbours partners = heavy(atom);
    if (partners.size() != 1 || partners[0].order != kSingle || !isCarbon(partners[0].atom) || x.charge != 0) {
        return;
    }
    if (x.Is(Element::kFluorine) || x.Is(Element::kChlorine) || x.Is(Element::kBromine) ||
        x.Is(Element::kIodine)) {
        add(kHalide, {atom, partners[0].atom});
    } else if (x.Is(Element::kSulfur) && x.hydrogens >= 1) {
        add(kThiol, {atom, partners[0].atom});
    }
}

// Relies on the oxygen having a single heavy neighbour and no charge. With two such oxygens, as in
// carbon dioxide, the first in bond order is returned, and matchCarbonyl then meets the second and
// gives up.
int Matcher::carbonylOxygen(int carbon) const
{
    for (const Neighbour& n : heavy(carbon)) {
        const Node& o = node(n.atom);
        if (n.order == kDouble && o.Is(Element::kOxygen) && o.count == 1 && o.charge == 0) {
            return n.atom;
        }
    }
    return -1;
}

void Matcher::add(Group group, const int* atoms, int count)
{
    const int first = static_cast<int>(m_foundAtoms.size());
    m_foundAtoms.insert(m_foundAtoms.end(), atoms, atoms + count);
    // Sorts the new tail alone, so earlier occurrences keep their places. Callers can pass atoms
    // in the pattern's own order, and offer can search the result with contains.
    std::sort(m_foundAtoms.begin() + first, m_foundAtoms.end());
    m_found.push_back({group, first, count});
}

// A group of aromatic heteroatoms of one element is named by that element
// (a ring's nitrogen is no amine); nullptr for any other group.
const char* aromaticHeteroatomName(const Matcher& matcher, const std::vector<int>& atoms,
                                   const std::vector<bool>& aromatic)
{
    // Inside this function the table's name hides the bond order constant of the same name.
    static const struct {
        Element element;
        const char* name;
    } kAromatic[] = {
        {Element::kNitrogen, "aromatic nitrogen"},
        {Element::kOxygen, "aromatic oxygen"},
        {Element::kSulfur, "aromatic sulfur"},
    };
    // Without this an empty group would pass all_of and be called aromatic nitrogen.
    if (atoms.empty()) {
        return nullptr;
    }
    for (const auto& entry : kAromatic) {
        const bool all = std::all_of(atoms.begin(), atoms.end(), [&](int atom) {
            // The flags are the caller's, one per atom, and are separate from Node::aromatic. An
            // atom outside the molecule or beyond the end of the flags counts as not aromatic.
            return atom >= 0 && atom < matcher.AtomCount() && static_cast<size_t>(atom) < aromatic.size() &&
                   aromatic[static_cast<size_t>(atom)] && matcher.ElementOf(atom) == entry.element;
        });
        if (all) {
            return entry.name;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<const char*>& FunctionalGroupCatalogue::Names()
{
    static const std::vector<const char*> names = {
        "alcohol", "phenol", "ether",   "aldehyde", "ketone",        "carboxylic acid", "ester",  "amine",
        "amide",   "nitrile", "nitro",  "halide",   "aromatic ring", "alkene",          "alkyne", "thiol",
    };
    return names;
}

// Copies the occurrences out of the thread's shared matcher, so the result stays usable after
// another molecule has been matched.
std::vector<FunctionalGroupCatalogue::Occurrence> FunctionalGroupCatalogue::find(Reading& molecule)
{
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    Matcher& found = matcher();
    found.Match(molecule, rings);
    std::vector<Occurrence> occurrences;
    found.ForEach([&](int group, const int* atoms, int count) {
        occurrences.push_back({group, std::vector<int>(atoms, atoms + count)});
    });
    return occurrences;
}

void FunctionalGroupCatalogue::offer(Reading& molecule, const std::vector<int>& selected, Array<CString>& names)
{
    std::vector<int> all(selected);
    // contains needs ascending atoms; the filter below keeps this order.
    std::sort(all.begin(), all.end());
    std::vector<int> heavy;
    for (int atom : all) {
        if (atom >= 0 && atom < molecule.GetNumAtoms() && molecule.GetAtomAt(atom).GetId() != "H") {
            heavy.push_back(atom);
        }
    }
    // Needed as more than a shortcut: for an empty list the covering test would be true for every
    // occurrence and offer each group in the molecule.
    if (heavy.empty()) {
        return;
    }
    std::vector<bool> offered(Names().size(), false);
    for (const Occurrence& occurrence : find(molecule)) {
        const std::vector<int>& atoms = occurrence.atoms;
        // A group is offered when the selection holds all of it or lies wholly within it. With an
        // ester at atoms 1, 2, 3, selecting 0 to 4 or just 2 offers ester; selecting 0 and 1 does
        // neither and does not.
        const bool inside = std::all_of(atoms.begin(), atoms.end(), [&](int a) { return contains(heavy, a); });
        const bool covering = std::all_of(heavy.begin(), heavy.end(), [&](int a) { return contains(atoms, a); });
        offered[occurrence.group] = offered[occurrence.group] || inside || covering;
    }
    // Going through the flags adds each name once, in catalogue order, however many occurrences
    // matched.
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
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    return nameGroups(molecule, rings, groups, aromatic);
}

// For callers that already have the rings. Returns one name per group, in the order given; each
// group's atoms must be ascending, because they are searched with contains.
std::vector<CString> FunctionalGroupCatalogue::nameGroups(Reading& molecule, Hash<int, Array<int>>& rings,
                                                         const std::vector<std::vector<int>>& groups,
                                                         const std::vector<bool>& aromatic)
{
    std::vector<CString> names;
    if (groups.empty()) {
        return names;
    }
    Matcher& found = matcher();
    found.Match(molecule, rings);
    names.reserve(groups.size());
    for (const std::vector<int>& atoms : groups) {
        if (const char* aromaticName = aromaticHeteroatomName(found, atoms, aromatic)) {
            names.push_back(aromaticName);
            continue;
        }
        // The occurrence sharing the most atoms with the group names it. A shared count starting
        // at 0 means at least one common atom is required.
        int best = -1;
        int shared = 0;
        found.ForEach([&](int group, const int* occurrence, int count) {
            int inside = 0;
            bool fits = true;
            for (int i = 0; i < count; ++i) {
                const bool in = contains(atoms, occurrence[i]);
                inside += in ? 1 : 0;
                // Atoms of the occurrence may be missing from the group only if they are carbon.
                // For an amide with carbon 1, oxygen 2 and nitrogen 4, the group 2, 4 still fits,
                // but 1, 2 does not, as the nitrogen is left out.
                fits = fits && (in || found.ElementOf(occurrence[i]) == Element::kCarbon);
            }
            // Strictly greater, so of equally good occurrences the one earlier in catalogue order
            // stays.
            if (fits && inside > shared) {
                best = group;
                shared = inside;
            }
        });
        names.push_back(best >= 0 ? Names()[static_cast<size_t>(best)] : "functional group");
    }
    return names;
}

// With showAll the whole catalogue is listed and the selection is not looked at. Otherwise the
// selected flags are gathered for offer, which adds nothing when no heavy atom is selected.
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
