// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SmallStack.h"
#include "molecule/BondEnds.h"
#include "chemistry/RingGraph.h"
#include "chemistry/RingSearch.h"
#include "chemistry/SimpleCycles.h"
#include "chemistry/SmallestRings.h"
#include "containers/MultiHash.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/MolfileBuilder.h"
#include "tests/support/SdCorpus.h"

using kelvane::test::carbonChain;
using kelvane::test::carbonGraph;

namespace {

using RingList = std::vector<std::pair<int, std::vector<int>>>;

RingList listRings(Hash<int, Array<int>>& rings)
{
    RingList list;
    for (int l = 0; l < rings.GetCount(); ++l) {
        const Array<int>& ring = rings.GetValueAt(l);
        std::vector<int> atoms;
        for (int i = 0; i < ring.GetSize(); ++i) {
            atoms.push_back(ring[i]);
        }
        list.emplace_back(rings.GetKeyAt(l), atoms);
    }
    return list;
}

RingList ringsOf(CMolecule& molecule)
{
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    return listRings(rings);
}

CMolecule read(const CString& text)
{
    CMolecule molecule;
    EXPECT_TRUE(molecule.ParseLines(text));
    return molecule;
}

CString readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CString(text.data(), static_cast<int>(text.size()));
}

// The atom indices of each bond's ends, in bond order, for the bonds that
// join two atoms.
std::vector<std::pair<int, int>> atomPairsOfBonds(CMolecule& molecule)
{
    const int numAtoms = molecule.GetNumAtoms();
    std::vector<std::pair<int, int>> pairs;
    for (int j = 0; j < molecule.GetNumBonds(); ++j) {
        const int i1 = kelvane::bondEndIndex(molecule.GetBondAt(j).GetAtom1(), numAtoms);
        const int i2 = kelvane::bondEndIndex(molecule.GetBondAt(j).GetAtom2(), numAtoms);
        if (i1 >= 0 && i2 >= 0 && i1 != i2) {
            pairs.emplace_back(i1, i2);
        }
    }
    return pairs;
}

// The walk as the recursive description has it: each call takes its own
// copy of path and a call equal to one under way is skipped. It gives up
// after kCalls calls, which bounds the test's time only; GetRings has budgets
// of its own. The store is a MultiHash, so equal keys come newest first.
class ReferenceWalk {
public:
    static const long kCalls = 2000000;

    explicit ReferenceWalk(CMolecule& molecule)
    {
        m_adjacency.resize(static_cast<size_t>(molecule.GetNumAtoms()));
        for (const auto& [i1, i2] : atomPairsOfBonds(molecule)) {
            m_adjacency[static_cast<size_t>(i1)].push_back(i2);
            m_adjacency[static_cast<size_t>(i2)].push_back(i1);
        }
    }

    // The rings, or false when the budget ran out.
    bool Run(RingList& rings)
    {
        for (int s = 0; s < static_cast<int>(m_adjacency.size()); ++s) {
            walk(-1, s, {});
        }
        Hash<int, Array<int>> result;
        for (int l = 0; l < m_store.GetCount(); ++l) {
            result[l] = m_store.GetValueAt(l);
        }
        rings = listRings(result);
        return !m_exhausted;
    }

private:
    struct Call {
        int from;
        int atom;
        std::vector<int> path;
    };

    void walk(int from, int atom, std::vector<int> path)
    {
        if (m_exhausted) {
            return;
        }
        for (const Call& call : m_underWay) {
            if (call.from == from && call.atom == atom && call.path == path) {
                return;
            }
        }
        if (++m_steps > kCalls) {
            m_exhausted = true;
            return;
        }
        m_underWay.push_back({from, atom, path});
        path.push_back(atom);
        for (int b : m_adjacency[static_cast<size_t>(atom)]) {
            if (b == from) {
                continue;
            }
            const auto at = std::find(path.begin(), path.end(), b);
            if (at == path.end()) {
                walk(atom, b, path);
                continue;
            }
            path.erase(path.begin(), at);
            store(b, path);
        }
        m_underWay.pop_back();
    }

    // Stored under key unless a stored ring has the same atoms (their sorted
    // copies are kept beside the store: whether one exists does not depend
    // on the order of the search).
    void store(int key, const std::vector<int>& ring)
    {
        std::vector<int> sorted = ring;
        std::sort(sorted.begin(), sorted.end());
        if (std::find(m_sortedStored.begin(), m_sortedStored.end(), sorted) != m_sortedStored.end()) {
            return;
        }
        m_sortedStored.push_back(sorted);
        Array<int>& slot = m_store[key];
        for (int a : ring) {
            slot.Add(a);
        }
    }

    std::vector<std::vector<int>> m_adjacency;
    MultiHash<int, Array<int>> m_store;
    std::vector<std::vector<int>> m_sortedStored;
    std::vector<Call> m_underWay;
    long m_steps = 0;
    bool m_exhausted = false;
};

// Lowest atom first, then toward the lower of its two ring neighbours.
std::vector<int> canonical(const std::vector<int>& cycle)
{
    const size_t n = cycle.size();
    const size_t low = static_cast<size_t>(std::min_element(cycle.begin(), cycle.end()) - cycle.begin());
    const bool forward = cycle[(low + 1) % n] < cycle[(low + n - 1) % n];
    std::vector<int> listing;
    for (size_t k = 0; k < n; ++k) {
        listing.push_back(cycle[forward ? (low + k) % n : (low + n - k) % n]);
    }
    return listing;
}

std::vector<int> sortedAtoms(std::vector<int> atoms)
{
    std::sort(atoms.begin(), atoms.end());
    return atoms;
}

std::set<std::vector<int>> atomSetsOf(const RingList& rings)
{
    std::set<std::vector<int>> sets;
    for (const auto& ring : rings) {
        sets.insert(sortedAtoms(ring.second));
    }
    return sets;
}

// Every simple cycle of the molecule's bonds, by atom set, each set with the
// lowest canonical listing of its cycles: every path from each atom through
// higher atoms that comes back to it.
class EveryCycle {
public:
    explicit EveryCycle(CMolecule& molecule)
    {
        const int numAtoms = molecule.GetNumAtoms();
        m_partners.resize(static_cast<size_t>(numAtoms));
        for (const auto& [i1, i2] : atomPairsOfBonds(molecule)) {
            m_partners[static_cast<size_t>(i1)].insert(i2);
            m_partners[static_cast<size_t>(i2)].insert(i1);
        }
        for (int s = 0; s < numAtoms; ++s) {
            std::vector<int> path = {s};
            extend(path);
        }
    }

    const std::map<std::vector<int>, std::vector<int>>& bySet() const { return m_cycles; }

    // The ring list GetRings gives after the walk's rings: the other cycles,
    // fewer atoms first, then by their sorted atoms.
    RingList after(const RingList& walk) const
    {
        const std::set<std::vector<int>> walked = atomSetsOf(walk);
        std::vector<std::vector<int>> missed;
        for (const auto& cycle : m_cycles) {
            if (!walked.count(cycle.first)) {
                missed.push_back(cycle.first);
            }
        }
        std::stable_sort(missed.begin(), missed.end(),
                         [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() < b.size(); });
        RingList rings = walk;
        for (const std::vector<int>& atoms : missed) {
            rings.emplace_back(static_cast<int>(rings.size()), m_cycles.at(atoms));
        }
        return rings;
    }

private:
    void extend(std::vector<int>& path)
    {
        for (int b : m_partners[static_cast<size_t>(path.back())]) {
            if (b == path.front() && path.size() >= 3) {
                std::vector<int>& kept = m_cycles[sortedAtoms(path)];
                const std::vector<int> listing = canonical(path);
                if (kept.empty() || listing < kept) {
                    kept = listing;
                }
            } else if (b > path.front() && std::find(path.begin(), path.end(), b) == path.end()) {
                path.push_back(b);
                extend(path);
                path.pop_back();
            }
        }
    }

    std::vector<std::set<int>> m_partners;
    std::map<std::vector<int>, std::vector<int>> m_cycles;
};

// GetRingCount says what GetRings gave: how many rings, and whether complete.
void expectCountAsListed(CMolecule& molecule, const RingList& listed, const std::string& name)
{
    const bool complete = molecule.IsRingSearchComplete();
    EXPECT_EQ(molecule.GetRingCount(), static_cast<int>(listed.size())) << name;
    EXPECT_EQ(molecule.IsRingSearchComplete(), complete) << name;
}

// GetRings against the references: the walk's rings, then every other
// simple cycle. True when both searches ended; either may give up where the
// other ends.
bool matchesReference(CMolecule& molecule, const std::string& name)
{
    RingList walk;
    const bool referenceEnded = ReferenceWalk(molecule).Run(walk);
    const RingList actual = ringsOf(molecule);
    expectCountAsListed(molecule, actual, name);
    const bool bothEnded = referenceEnded && molecule.IsRingSearchComplete();
    if (bothEnded) {
        EXPECT_EQ(actual, EveryCycle(molecule).after(walk)) << name;
    }
    return bothEnded;
}

// Phenanthrene: rings 1-6 and 7-8-11-12-13-14 fused angularly onto 5-6-7-8-9-10.
const std::vector<std::pair<int, int>> kPhenanthrene = {
    {1, 2}, {2, 3}, {3, 4}, {4, 5},  {5, 6},   {6, 1},   {6, 7},   {7, 8},
    {8, 9}, {9, 10}, {10, 5}, {8, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 7}};

// A honeycomb patch drawn as a brick wall: rows 0..rows of 2 * columns + 1
// atoms, uprights where row + column is even. Each brick is a hexagon.
struct Honeycomb {
    int atomCount = 0;
    std::vector<std::pair<int, int>> bonds;  // atom numbers
    std::vector<std::vector<int>> hexagons;  // atom indices, any order
};

Honeycomb honeycomb(int rows, int columns)
{
    Honeycomb patch;
    const int width = 2 * columns + 1;
    auto index = [width](int r, int c) { return r * width + c; };
    patch.atomCount = (rows + 1) * width;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < width; ++c) {
            if (c + 1 < width) {
                patch.bonds.emplace_back(index(r, c) + 1, index(r, c + 1) + 1);
            }
            if (r < rows && (r + c) % 2 == 0) {
                patch.bonds.emplace_back(index(r, c) + 1, index(r + 1, c) + 1);
                if (c + 2 < width) {
                    patch.hexagons.push_back({index(r, c), index(r, c + 1), index(r, c + 2), index(r + 1, c + 2),
                                              index(r + 1, c + 1), index(r + 1, c)});
                }
            }
        }
    }
    return patch;
}

TEST(Rings, SmallGraphsGiveTheirRingsInWalkOrder)
{
    const std::vector<int> sixRing = {0, 1, 2, 3, 4, 5};
    const struct {
        const char* name;
        int atomCount;
        std::vector<std::pair<int, int>> bonds;
        RingList rings;
    } cases[] = {
        {"chain", 4, {{1, 2}, {2, 3}, {3, 4}}, {}},
        {"three-ring", 3, {{1, 2}, {2, 3}, {3, 1}}, {{0, {0, 1, 2}}}},
        {"six-ring", 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}, {{0, sixRing}}},
        {"fused pair",
         10,
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {5, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 6}},
         {{0, sixRing}, {1, {4, 6, 7, 8, 9, 5, 0, 1, 2, 3}}, {2, {4, 5, 9, 8, 7, 6}}}},
        {"two three-rings joined", 6, {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}, {5, 6}, {6, 4}},
         {{0, {0, 1, 2}}, {1, {3, 4, 5}}}},
        // A bond written twice is listed twice, yet makes no ring of two.
        {"double bond line", 3, {{1, 2}, {1, 2}, {2, 3}, {3, 1}}, {{0, {0, 1, 2}}}},
        {"atom without bonds", 4, {{2, 3}, {3, 4}, {4, 2}}, {{0, {1, 2, 3}}}},
    };
    for (const auto& c : cases) {
        CMolecule molecule = read(carbonGraph(c.atomCount, c.bonds));
        EXPECT_EQ(ringsOf(molecule), c.rings) << c.name;
        EXPECT_TRUE(molecule.IsRingSearchComplete()) << c.name;
    }
}

TEST(Rings, EntriesUnderOtherKeysStayAndTheStoreStartsEmpty)
{
    CMolecule triangle = read(carbonGraph(3, {{1, 2}, {2, 3}, {3, 1}}));
    Hash<int, Array<int>> rings;
    rings[0].Add(99);
    rings[7].Add(42);
    triangle.GetRings(rings);
    triangle.GetRings(rings);
    EXPECT_EQ(listRings(rings), (RingList{{0, {0, 1, 2}}, {7, {42}}}));
}

// Without the skip of a call under way these walks never end.
TEST(Rings, PhenanthreneAndCholesterolEndWellWithinTheBudget)
{
    CMolecule phenanthrene = read(carbonGraph(14, kPhenanthrene));
    CMolecule cholesterol = read(readFile(KELVANE_SOURCE_DIR "/examples/cholesterol.mol"));
    const struct {
        const char* name;
        CMolecule* molecule;
        std::vector<size_t> sizes;
    } cases[] = {
        {"phenanthrene", &phenanthrene, {6, 6, 6, 10, 10, 14}},
        // Four fused rings in a row: every run of neighbouring rings. The
        // walk misses the outermost, all four (its path has been cut down
        // to a smaller ring by then each time), which follows its rings.
        {"cholesterol", &cholesterol, {5, 6, 6, 6, 9, 10, 10, 13, 14, 17}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(matchesReference(*c.molecule, c.name)) << c.name;
        std::vector<size_t> sizes;
        for (const auto& ring : ringsOf(*c.molecule)) {
            sizes.push_back(ring.second.size());
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.sizes) << c.name;
    }
}

TEST(Rings, PhenanthreneTakesAFractionOfTheBudget)
{
    kelvane::RingGraph graph;
    graph.Begin(14);
    for (const auto& [atom1, atom2] : kPhenanthrene) {
        graph.AddBond(atom1 - 1, atom2 - 1);
    }
    graph.Finish();
    kelvane::SimpleCycles cycles;
    ASSERT_TRUE(cycles.Find(graph, false));
    kelvane::RingSearch search;
    MultiHash<int, Array<int>> store;
    search.Begin(graph, cycles.GetCount());
    for (int s = 0; s < 14; ++s) {
        EXPECT_TRUE(search.Walk(-1, s, Array<int>(), store));
    }
    EXPECT_EQ(store.GetCount(), 6);
    EXPECT_LT(search.GetSteps(), kelvane::RingSearch::kStepBudget / 100);
}

TEST(Rings, ALargeFusedLatticeRunsOutOfBudgetAndGivesTheSmallestRings)
{
    const Honeycomb patch = honeycomb(5, 5);
    CMolecule lattice = read(carbonGraph(patch.atomCount, patch.bonds));
    const RingList rings = ringsOf(lattice);
    EXPECT_FALSE(lattice.IsRingSearchComplete());

    std::vector<std::vector<int>> hexagons;
    for (const auto& hexagon : patch.hexagons) {
        hexagons.push_back(canonical(hexagon));
    }
    std::sort(hexagons.begin(), hexagons.end(), [](std::vector<int> a, std::vector<int> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a < b;
    });
    RingList expected;
    for (size_t k = 0; k < hexagons.size(); ++k) {
        expected.emplace_back(static_cast<int>(k), hexagons[k]);
    }
    EXPECT_EQ(rings, expected);

    // A small molecule afterwards is searched in full again.
    CMolecule triangle = read(carbonGraph(3, {{1, 2}, {2, 3}, {3, 1}}));
    EXPECT_EQ(ringsOf(triangle), (RingList{{0, {0, 1, 2}}}));
    EXPECT_TRUE(triangle.IsRingSearchComplete());
}

// "key:atom,atom,... key:..." for a ring list.
std::string describe(const RingList& rings)
{
    std::string text;
    for (const auto& [key, atoms] : rings) {
        text += (text.empty() ? "" : " ") + std::to_string(key) + ":";
        for (size_t i = 0; i < atoms.size(); ++i) {
            text += (i ? "," : "") + std::to_string(atoms[i]);
        }
    }
    return text;
}

CMolecule readTestFile(const std::string& path)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    EXPECT_TRUE(molecule.ParseLines(readFile(KELVANE_SOURCE_DIR "/tests/data/" + path))) << path;
    return molecule;
}

// The records that cost the walk most: molecules of many fused rings and
// damaged records with repeated bond lines. A walk that ends keeps its
// rings first; the cycles it missed, or all where it gives up, follow.
TEST(Rings, CostlyRecordsGiveTheWalksRingsThenTheCyclesItMissed)
{
    const struct {
        const char* file;
        const char* walk;  // the walk's rings, or none where it gives up
        size_t count;
    } cases[] = {
        // Five six-rings fused in a row: the walk closes every run of up to
        // three neighbours.
        {"nci-3372-completes.mol",
         "0:7,27,26,21,22,23,24,25,20,8,9,10,11,1 1:8,7,27,26,21,22,23,24,25,20 2:8,7,27,26,21,20 "
         "3:10,15,16,17,18,19,14,13,12,11,1,7,8,9 4:10,9,8,20,21,26,27,7,1,11,12,13,14,15 "
         "5:10,9,8,20,21,26,27,7,1,11 6:10,9,8,7,1,11,12,13,14,15 7:10,9,8,7,1,11 8:10,11,12,13,14,15 "
         "9:11,10,15,16,17,18,19,14,13,12 10:14,15,16,17,18,19 11:21,20,25,24,23,22",
         15},
        {"nci-2212-124-cycles.mol", "", 124},
        {"dense-28-atoms-b.mol", "", 55},
        // Four bond lines written twice: a repeat is tried again only once
        // the path has changed, so this walk ends.
        {"dense-28-atoms-a.mol",
         "0:0,8,6,5 1:0,8,11,12,13 2:3,4,5,0,8,1,2 3:5,7,6,8,1,2,3,4 4:5,7,6,8,0 5:5,7,6,3,2,1,8,0 6:6,3,4,5,0,8 "
         "7:6,3,4,5,7 8:6,5,7 9:6,5,4,3 10:8,1,2,3,6,5,0 11:8,9,10,11,12,13,0,5,6 12:8,9,10,11,12,13,0,5,6,3,2,1 "
         "13:8,11,12,13,0,5,6 14:8,11,12,13,0,5,6,3,2,1 15:8,11,12,13,0,5,4,3,2,1 16:8,9,10,11,12,13,0,5,4,3,2,1 "
         "17:8,9,10,11,12,13,0 18:8,6,3,2,1 19:8,6,5,4,3,2,1 20:8,11,10,9",
         27},
    };
    for (const auto& c : cases) {
        CMolecule molecule = readTestFile(std::string("ring-budget/") + c.file);
        const RingList rings = ringsOf(molecule);
        EXPECT_TRUE(molecule.IsRingSearchComplete()) << c.file;
        ASSERT_EQ(rings.size(), c.count) << c.file;
        const std::string listed = c.walk;
        const size_t walked = listed.empty() ? 0 : static_cast<size_t>(std::count(listed.begin(), listed.end(), ' ')) + 1;
        const RingList walk(rings.begin(), rings.begin() + static_cast<std::ptrdiff_t>(walked));
        EXPECT_EQ(describe(walk), listed) << c.file;
        EXPECT_EQ(rings, EveryCycle(molecule).after(walk)) << c.file;
    }
}

// The same steroid core in four orders of its bond lines: the walk finds 7,
// 8, 9 or 10 of its rings, and the rest follow.
TEST(Rings, EveryBondOrderGivesEveryCycle)
{
    const std::vector<kelvane::test::CorpusRecord> records =
        kelvane::test::loadSdCorpus(KELVANE_SOURCE_DIR "/tests/data/rings");
    ASSERT_EQ(records.size(), 4u);
    std::set<std::set<std::vector<int>>> ringSets;
    for (const kelvane::test::CorpusRecord& record : records) {
        CMolecule molecule = read(record.text);
        const std::set<std::vector<int>> atomSets = atomSetsOf(ringsOf(molecule));
        EXPECT_EQ(atomSets.size(), 10u) << record.index;
        EXPECT_TRUE(molecule.IsRingSearchComplete()) << record.index;
        EXPECT_TRUE(matchesReference(molecule, "steroid core " + std::to_string(record.index)));
        ringSets.insert(atomSets);
    }
    EXPECT_EQ(ringSets.size(), 1u);
}

// 89 atoms in ring systems the walk's budget does not cover: every cycle,
// in the fixed order.
TEST(Rings, AWalkOutOfBudgetStillGivesEveryCycle)
{
    CMolecule molecule = readTestFile("rings/nci-89-atoms-21-cycles.mol");
    const RingList rings = ringsOf(molecule);
    EXPECT_TRUE(molecule.IsRingSearchComplete());
    EXPECT_EQ(rings.size(), 21u);
    EXPECT_EQ(rings, EveryCycle(molecule).after({}));
}

// A graph of atom indices and the rings expected of it.
struct GraphCase {
    const char* name;
    int atomCount;
    std::vector<std::pair<int, int>> bonds;
    std::vector<std::vector<int>> rings;
};

kelvane::RingGraph graphOf(const GraphCase& c)
{
    kelvane::RingGraph graph;
    graph.Begin(c.atomCount);
    for (const auto& [atom1, atom2] : c.bonds) {
        graph.AddBond(atom1, atom2);
    }
    graph.Finish();
    return graph;
}

// The enumeration on its own: cycles that share their atoms count once and
// keep their lowest listing; chains of two-bonded atoms between branch atoms
// (three between the bridgeheads of bicyclooctane) and blocks that are a
// single ring (the fast path) give the same as any other.
TEST(SimpleCycles, OnePerAtomSetInTheFixedOrder)
{
    const GraphCase cases[] = {
        {"tree", 4, {{0, 1}, {1, 2}, {1, 3}}, {}},
        {"four atoms all bonded", 4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}},
         {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}, {0, 1, 2, 3}}},
        {"bicyclo[2.2.2]octane", 8, {{0, 2}, {2, 3}, {3, 1}, {0, 4}, {4, 5}, {5, 1}, {0, 6}, {6, 7}, {7, 1}},
         {{0, 2, 3, 1, 5, 4}, {0, 2, 3, 1, 7, 6}, {0, 4, 5, 1, 7, 6}}},
        {"two rings on a bridge, listed backwards", 8,
         {{7, 6}, {6, 5}, {5, 7}, {5, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 3}}, {{5, 6, 7}, {0, 1, 2, 3}}},
        {"spiro", 5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}}, {{0, 1, 2}, {2, 3, 4}}},
    };
    for (const GraphCase& c : cases) {
        const kelvane::RingGraph graph = graphOf(c);
        kelvane::SimpleCycles cycles;
        ASSERT_TRUE(cycles.Find(graph, false)) << c.name;
        EXPECT_EQ(cycles.GetCount(), static_cast<int>(c.rings.size())) << c.name;
        ASSERT_TRUE(cycles.Find(graph, true)) << c.name;
        std::vector<std::vector<int>> found;
        for (int k = 0; k < cycles.GetCount(); ++k) {
            found.emplace_back(cycles.AtomsOf(k), cycles.AtomsOf(k) + cycles.SizeOf(k));
            EXPECT_EQ(cycles.IndexOf(found.back().data(), cycles.SizeOf(k)), k) << c.name;
        }
        EXPECT_EQ(found, c.rings) << c.name;
    }
}

// Counting skips the search of a block of two fused rings, which listing
// makes: the count may only skip the listing where the budget has room for
// that search, 24 steps whatever the lengths of the three chains.
TEST(SimpleCycles, ListingTwoFusedRingsCostsTwentyFourStepsMoreThanCounting)
{
    for (int first = 0; first <= 3; ++first) {
        for (int second = 1; second <= 4; ++second) {
            for (int third = 1; third <= 5; ++third) {
                // Bridgeheads 0 and 1 joined by three chains of these inner lengths.
                GraphCase theta{"theta", 2, {}, {}};
                for (int length : {first, second, third}) {
                    int from = 0;
                    for (int k = 0; k < length; ++k) {
                        theta.bonds.emplace_back(from, theta.atomCount);
                        from = theta.atomCount++;
                    }
                    theta.bonds.emplace_back(from, 1);
                }
                const kelvane::RingGraph graph = graphOf(theta);
                kelvane::SimpleCycles cycles;
                ASSERT_TRUE(cycles.Find(graph, false));
                const long counting = cycles.GetWork();
                EXPECT_TRUE(cycles.ListingFitsBudget());
                ASSERT_TRUE(cycles.Find(graph, true));
                EXPECT_EQ(cycles.GetCount(), 3);
                EXPECT_EQ(cycles.GetWork() - counting, 24) << first << " " << second << " " << third;
            }
        }
    }
}

// Lattices and ladders from a few rings to past both bounds: the count is
// the number GetRings lists, complete or the smallest set alike.
TEST(Rings, CountingGivesWhatListingGivesUpToAndPastTheBounds)
{
    for (int rows = 1; rows <= 5; ++rows) {
        for (int columns = 1; columns <= 5; ++columns) {
            const Honeycomb patch = honeycomb(rows, columns);
            CMolecule lattice = read(carbonGraph(patch.atomCount, patch.bonds));
            expectCountAsListed(lattice, ringsOf(lattice),
                                "honeycomb " + std::to_string(rows) + "x" + std::to_string(columns));
        }
    }
    for (int squares : {2, 10, 44, 45, 46, 60}) {
        std::vector<std::pair<int, int>> bonds;
        for (int a = 1; a <= squares; ++a) {
            bonds.emplace_back(a, a + 1);
            bonds.emplace_back(squares + 1 + a, squares + 2 + a);
        }
        for (int a = 1; a <= squares + 1; ++a) {
            bonds.emplace_back(a, squares + 1 + a);
        }
        CMolecule ladder = read(carbonGraph(2 * (squares + 1), bonds));
        expectCountAsListed(ladder, ringsOf(ladder), "ladder of " + std::to_string(squares));
    }
    for (const char* file : {"ring-budget/dense-28-atoms-a.mol", "ring-budget/dense-28-atoms-b.mol",
                             "ring-budget/nci-2212-124-cycles.mol", "ring-budget/nci-3372-completes.mol",
                             "rings/nci-89-atoms-21-cycles.mol"}) {
        CMolecule molecule = readTestFile(file);
        expectCountAsListed(molecule, ringsOf(molecule), file);
    }
}

// A ladder of 149 squares has 11,175 cycles: past the bound, the smallest set.
TEST(Rings, PastTheBoundTheSmallestSetAndIncomplete)
{
    std::vector<std::pair<int, int>> bonds;
    for (int a = 1; a < 150; ++a) {
        bonds.emplace_back(a, a + 1);
        bonds.emplace_back(150 + a, 150 + a + 1);
    }
    for (int a = 1; a <= 150; ++a) {
        bonds.emplace_back(a, 150 + a);
    }
    CMolecule ladder = read(carbonGraph(300, bonds));
    const RingList rings = ringsOf(ladder);
    EXPECT_FALSE(ladder.IsRingSearchComplete());
    ASSERT_EQ(rings.size(), 149u);
    EXPECT_EQ(rings.front().second, (std::vector<int>{0, 1, 151, 150}));
}

TEST(SmallestRings, SortedByLengthThenAtomsAndListedFromTheLowestAtom)
{
    const GraphCase cases[] = {
        {"tree", 4, {{0, 1}, {1, 2}, {1, 3}}, {}},
        {"naphthalene",
         10,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {4, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 5}},
         {{0, 1, 2, 3, 4, 5}, {4, 5, 9, 8, 7, 6}}},
        // Six square faces, five independent: the last in order is dependent.
        {"cubane",
         8,
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}},
         {{0, 1, 2, 3}, {0, 1, 5, 4}, {0, 3, 7, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}}},
        // Shorter rings first whatever their atoms; a chain on the side is stripped.
        {"bicycle with a tail",
         9,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {4, 5}, {5, 6}, {6, 3}, {6, 7}, {7, 8}},
         {{3, 4, 5, 6}, {0, 1, 2, 3, 4}}},
        // Repeated bonds, bonds to the atom itself and ends outside the atoms are ignored.
        {"odd bonds", 3, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, -1}, {2, 3}}, {{0, 1, 2}}},
        {"two separate rings", 6, {{3, 4}, {4, 5}, {5, 3}, {0, 1}, {1, 2}, {2, 0}}, {{0, 1, 2}, {3, 4, 5}}},
    };
    for (const GraphCase& c : cases) {
        EXPECT_EQ(kelvane::SmallestSetOfSmallestRings(graphOf(c)), c.rings) << c.name;
    }
}

TEST(Rings, BondEndsThatNameNoAtomJoinNothing)
{
    RecordingMessageBox messages;
    CMolecule triangle = read(carbonGraph(3, {{1, 2}, {2, 0}, {2, 3}, {-1, 3}, {3, 1}, {3, 4}, {9, 9}}));
    EXPECT_EQ(ringsOf(triangle), (RingList{{0, {0, 1, 2}}}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST(Rings, AChainOf999AtomsNeedsNoDeepNativeStack)
{
    CMolecule chain = read(carbonChain(999));
    RingList rings = {{-1, {}}};
    bool complete = false;
    ASSERT_TRUE(kelvane::test::runOnStack(256 * 1024, [&] {
        rings = ringsOf(chain);
        complete = chain.IsRingSearchComplete();
    }));
    EXPECT_TRUE(rings.empty());
    EXPECT_TRUE(complete);
}

TEST(Rings, ThreadsSearchTheirOwnMoleculesAtTheSameTime)
{
    const CString texts[] = {carbonGraph(14, kPhenanthrene), readFile(KELVANE_SOURCE_DIR "/examples/cholesterol.mol"),
                             carbonGraph(6, {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}, {5, 6}, {6, 4}})};
    std::vector<RingList> expected;
    for (const CString& text : texts) {
        CMolecule molecule = read(text);
        expected.push_back(ringsOf(molecule));
    }
    std::vector<int> mismatches(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            const size_t which = static_cast<size_t>(t) % 3;
            CMolecule molecule;
            molecule.ParseLines(texts[which]);
            for (int round = 0; round < 50; ++round) {
                mismatches[static_cast<size_t>(t)] += ringsOf(molecule) != expected[which];
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(6, 0));
}

// Random small graphs with parallel bonds, bonds to the atom itself and
// bonds naming no atom: the walk on the stack must be the recursive one.
TEST(Rings, RandomGraphsGiveWhatTheRecursiveWalkGives)
{
    std::mt19937 random(20240611);
    int ended = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int atomCount = 3 + static_cast<int>(random() % 10);
        const int bondCount = atomCount - 1 + static_cast<int>(random() % 6);
        std::vector<std::pair<int, int>> bonds;
        for (int j = 0; j < bondCount; ++j) {
            const int a = 1 + static_cast<int>(random() % static_cast<unsigned>(atomCount));
            const int b = random() % 40 == 0 ? 0 : 1 + static_cast<int>(random() % static_cast<unsigned>(atomCount));
            bonds.emplace_back(a, b);
        }
        CMolecule molecule = read(carbonGraph(atomCount, bonds));
        ended += matchesReference(molecule, "trial " + std::to_string(trial));
    }
    EXPECT_GT(ended, 250);
}

// Every record of the rdkit-data SD files: the same rings as the recursive walk.
TEST(Rings, RdkitSdRecordsGiveWhatTheRecursiveWalkGives)
{
    const std::vector<kelvane::test::CorpusRecord> records = kelvane::test::loadSdCorpus();
    if (records.empty()) {
        GTEST_SKIP() << "rdkit-data is not installed";
    }
    RecordingMessageBox messages;
    int complete = 0;
    for (const kelvane::test::CorpusRecord& record : records) {
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(record.text)) << record.file << " " << record.index;
        complete += matchesReference(molecule, record.file + " " + std::to_string(record.index));
    }
    EXPECT_EQ(complete, static_cast<int>(records.size()));
}

// The record with its bond lines in an order drawn from seed.
CString withShuffledBondLines(const CString& text, unsigned seed)
{
    std::vector<std::string> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const size_t atoms = static_cast<size_t>(std::stoi(lines.at(3).substr(0, 3)));
    const size_t bonds = static_cast<size_t>(std::stoi(lines.at(3).substr(3, 3)));
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(4 + atoms);
    std::mt19937 random(seed);
    std::shuffle(first, first + static_cast<std::ptrdiff_t>(bonds), random);
    std::string shuffled;
    for (const std::string& line : lines) {
        shuffled += line + "\n";
    }
    return CString(shuffled.data(), static_cast<int>(shuffled.size()));
}

// Every record of the rdkit-data SD files with its bond lines shuffled: the
// same atom sets each time, every simple cycle once.
TEST(Rings, RdkitSdRecordsGiveEveryCycleWhateverTheBondOrder)
{
    const std::vector<kelvane::test::CorpusRecord> records = kelvane::test::loadSdCorpus();
    if (records.empty()) {
        GTEST_SKIP() << "rdkit-data is not installed";
    }
    RecordingMessageBox messages;
    for (const kelvane::test::CorpusRecord& record : records) {
        const std::string name = record.file + " " + std::to_string(record.index);
        CMolecule molecule = read(record.text);
        const EveryCycle every(molecule);
        std::set<std::vector<int>> expected;
        for (const auto& cycle : every.bySet()) {
            expected.insert(cycle.first);
        }
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            CMolecule shuffled = read(withShuffledBondLines(record.text, seed));
            const RingList rings = ringsOf(shuffled);
            EXPECT_TRUE(shuffled.IsRingSearchComplete()) << name << " seed " << seed;
            EXPECT_EQ(atomSetsOf(rings).size(), rings.size()) << name << " seed " << seed;
            EXPECT_EQ(atomSetsOf(rings), expected) << name << " seed " << seed;
        }
    }
}

}  // namespace
