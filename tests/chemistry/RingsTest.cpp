#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SmallStack.h"
#include "molecule/BondEnds.h"
#include "chemistry/RingGraph.h"
#include "chemistry/RingSearch.h"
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

// The walk as the recursive description has it: each call takes its own
// copy of path and a call equal to one under way is skipped. It gives up
// after kCalls calls, which bounds the test's time only; GetRings has budgets
// of its own. The store is a MultiHash, so equal keys come newest first.
class ReferenceWalk {
public:
    static const long kCalls = 2000000;

    explicit ReferenceWalk(CMolecule& molecule)
    {
        const int numAtoms = molecule.GetNumAtoms();
        m_adjacency.resize(static_cast<size_t>(numAtoms));
        for (int j = 0; j < molecule.GetNumBonds(); ++j) {
            const int i1 = kelvane::bondEndIndex(molecule.GetBondAt(j).GetAtom1(), numAtoms);
            const int i2 = kelvane::bondEndIndex(molecule.GetBondAt(j).GetAtom2(), numAtoms);
            if (i1 >= 0 && i2 >= 0 && i1 != i2) {
                m_adjacency[static_cast<size_t>(i1)].push_back(i2);
                m_adjacency[static_cast<size_t>(i2)].push_back(i1);
            }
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

// GetRings against the reference; true when both searches ended. Either
// may give up where the other ends; when both end, the rings are the same.
bool matchesReference(CMolecule& molecule, const std::string& name)
{
    RingList expected;
    const bool referenceEnded = ReferenceWalk(molecule).Run(expected);
    const RingList actual = ringsOf(molecule);
    const bool bothEnded = referenceEnded && molecule.IsRingSearchComplete();
    if (bothEnded) {
        EXPECT_EQ(actual, expected) << name;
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
        // Four fused rings in a row. The walk closes every run of
        // neighbouring rings but the outermost, all four: its path has been
        // cut down to a smaller ring by then each time.
        {"cholesterol", &cholesterol, {5, 6, 6, 6, 9, 10, 10, 13, 14}},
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
    kelvane::RingSearch search;
    MultiHash<int, Array<int>> store;
    search.Begin(graph);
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

// The records that cost the walk most: molecules of many fused rings and
// damaged records with repeated bond lines. A walk that ends keeps every
// ring of the walk described; one that gives up gives the smallest set.
TEST(Rings, CostlyRecordsGiveTheWalksRingsOrTheSmallestSet)
{
    const struct {
        const char* file;
        bool complete;
        const char* rings;
    } cases[] = {
        // Five six-rings fused in a row: every run of up to three neighbours.
        {"nci-3372-completes.mol", true,
         "0:7,27,26,21,22,23,24,25,20,8,9,10,11,1 1:8,7,27,26,21,22,23,24,25,20 2:8,7,27,26,21,20 "
         "3:10,15,16,17,18,19,14,13,12,11,1,7,8,9 4:10,9,8,20,21,26,27,7,1,11,12,13,14,15 "
         "5:10,9,8,20,21,26,27,7,1,11 6:10,9,8,7,1,11,12,13,14,15 7:10,9,8,7,1,11 8:10,11,12,13,14,15 "
         "9:11,10,15,16,17,18,19,14,13,12 10:14,15,16,17,18,19 11:21,20,25,24,23,22"},
        {"nci-2212-gives-up.mol", false,
         "0:1,2,7,8,32,33 1:2,3,4,5,6,7 2:8,9,10,11,31,32 3:11,12,26,27,30,31 4:12,13,14,15,25,26 "
         "5:15,16,17,22,24,25 6:16,17,18,19,20,21 7:24,25,26,27,28,29 8:30,31,32,33,34,35"},
        {"dense-28-atoms-b.mol", false, "0:0,1,8 1:5,6,7 2:0,5,6,8 3:1,8,6,9 4:2,3,6,7 5:3,4,5,6 6:0,1,2,7,5"},
        // Four bond lines written twice: a repeat is tried again only once
        // the path has changed, so this walk now ends.
        {"dense-28-atoms-a.mol", true,
         "0:0,8,6,5 1:0,8,11,12,13 2:3,4,5,0,8,1,2 3:5,7,6,8,1,2,3,4 4:5,7,6,8,0 5:5,7,6,3,2,1,8,0 6:6,3,4,5,0,8 "
         "7:6,3,4,5,7 8:6,5,7 9:6,5,4,3 10:8,1,2,3,6,5,0 11:8,9,10,11,12,13,0,5,6 12:8,9,10,11,12,13,0,5,6,3,2,1 "
         "13:8,11,12,13,0,5,6 14:8,11,12,13,0,5,6,3,2,1 15:8,11,12,13,0,5,4,3,2,1 16:8,9,10,11,12,13,0,5,4,3,2,1 "
         "17:8,9,10,11,12,13,0 18:8,6,3,2,1 19:8,6,5,4,3,2,1 20:8,11,10,9"},
    };
    RecordingMessageBox messages;
    for (const auto& c : cases) {
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(readFile(std::string(KELVANE_SOURCE_DIR "/tests/data/ring-budget/") + c.file)))
            << c.file;
        EXPECT_EQ(describe(ringsOf(molecule)), c.rings) << c.file;
        EXPECT_EQ(molecule.IsRingSearchComplete(), c.complete) << c.file;
    }
}

TEST(SmallestRings, SortedByLengthThenAtomsAndListedFromTheLowestAtom)
{
    using Bonds = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        int atomCount;
        Bonds bonds;
        std::vector<std::vector<int>> rings;
    } cases[] = {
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
    for (const auto& c : cases) {
        kelvane::RingGraph graph;
        graph.Begin(c.atomCount);
        for (const auto& [atom1, atom2] : c.bonds) {
            graph.AddBond(atom1, atom2);
        }
        graph.Finish();
        EXPECT_EQ(kelvane::SmallestSetOfSmallestRings(graph), c.rings) << c.name;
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

}  // namespace
