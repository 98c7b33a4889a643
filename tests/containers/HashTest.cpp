// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "containers/Hash.h"
#include "containers/MultiHash.h"
#include "molecule/CAtomGroup.h"
#include "platform/CString.h"
#include "tests/support/ContainerInspectors.h"

namespace {

using IntInspector = HashInspector<int, int>;
using GroupInspector = HashInspector<int, CAtomGroup>;

// Reads the keys by position, which gives them in ascending order. It takes a Hash by reference
// and also serves MultiHash<int, int>, so one helper covers both tables.
std::vector<int> keysOf(Hash<int, int>& h)
{
    std::vector<int> keys;
    for (int i = 0; i < h.GetCount(); ++i) {
        keys.push_back(h.GetKeyAt(i));
    }
    return keys;
}

std::vector<int> valuesOf(Hash<int, int>& h)
{
    std::vector<int> values;
    for (int i = 0; i < h.GetCount(); ++i) {
        values.push_back(h.GetValueAt(i));
    }
    return values;
}

Array<int> positions(const std::vector<int>& values)
{
    Array<int> a;
    for (int v : values) {
        a.Add(v);
    }
    return a;
}

// One insertion pattern. count is the number of insertions, not of distinct keys, and key maps
// step i, from 0 to count - 1, to the key for that step. name becomes part of the generated test
// name, so it must be unique and alphanumeric.
struct KeySequence {
    const char* name;
    int count;
    int (*key)(int i);
};

int ascending(int i)
{
    return i;
}

// Over the 5000 steps used below the keys run from 100000 down to 95001, so each one is a new
// minimum.
int descending(int i)
{
    return 100000 - i;
}

// A full-period walk over 0 .. 8191: distinct keys in a scrambled order.
int scrambled(int i)
{
    // The unsigned product may wrap, which does no harm because 8192 divides 2^32. Step 0 gives
    // 3347 and step 1 gives 3464: each step adds 117 modulo 8192, and as 117 is odd no key repeats
    // within 8192 steps. A sequence longer than that would contain duplicates.
    return static_cast<int>((static_cast<unsigned>(i) * 5u + 3u) * 2654435761u % 8192u);
}

// Folds the walk onto the keys 0 to 36: step 0 gives 3347 % 37 = 17. With 3000 steps nearly every
// insertion meets a key that is already there.
int fewDistinct(int i)
{
    return scrambled(i) % 37;
}

}  // namespace

class HashInsertion : public testing::TestWithParam<KeySequence> {
protected:
    // Inserts the sequence, checking the tree after every insertion, then
    // compares the positional walk with the keys a standard set holds.
    template <class Table, class KeySet>
    void insertAndCheck(bool duplicates)
    {
        const KeySequence& seq = GetParam();
        Table h;
        KeySet expected;
        for (int i = 0; i < seq.count; ++i) {
            const int key = seq.key(i);
            // For a Hash a repeated key overwrites the entry's value, while for a MultiHash it
            // adds another entry. The expected set or multiset mirrors that difference.
            h[key] = i;
            expected.insert(key);
            // Checking inside the loop names the very insertion that broke the tree, and the
            // assertion stops there instead of reporting each later step as well.
            ASSERT_EQ(IntInspector::violation(h, duplicates), "") << "after inserting key " << key << " (step " << i << ")";
        }
        EXPECT_EQ(h.GetCount(), static_cast<int>(expected.size()));
        // Standard sets iterate in ascending order, so this checks order and completeness
        // together, and for the multiset also how often each key occurs.
        EXPECT_EQ(keysOf(h), std::vector<int>(expected.begin(), expected.end()));
    }
};

TEST_P(HashInsertion, TreeStaysRedBlackAfterEveryInsertion)
{
    insertAndCheck<Hash<int, int>, std::set<int>>(false);
}

TEST_P(HashInsertion, MultiHashTreeStaysRedBlackAfterEveryInsertion)
{
    insertAndCheck<MultiHash<int, int>, std::multiset<int>>(true);
}

// Runs both tests above with each sequence. Ascending and descending keys would turn a tree
// without rebalancing into one long chain, the duplicates exercise the path for existing keys, and
// the last argument builds the readable test names.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HashInsertion,
    testing::Values(KeySequence{"Ascending", 5000, ascending}, KeySequence{"Descending", 5000, descending},
                    KeySequence{"PseudoRandom", 5000, scrambled}, KeySequence{"ManyDuplicates", 3000, fewDistinct}),
    [](const testing::TestParamInfo<KeySequence>& info) { return std::string(info.param.name); });

TEST(Hash, ExistingKeyGivesTheSameValueObject)
{
    Hash<int, int> h;
    for (int k = 1; k <= 10; ++k) {
        h[k] = k * 10;
    }
    EXPECT_EQ(keysOf(h), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The address is kept across another access to the same key: operator[] has to find the
    // existing entry, not replace it, and the count must stay at 10.
    int* value = &h[4];
    EXPECT_EQ(*value, 40);
    EXPECT_EQ(&h[4], value);
    EXPECT_EQ(h.GetCount(), 10);
}

// Merely reading through operator[] inserts the key. The new value is an empty nested Hash in the
// first table and a zero in the second, so a counter can be incremented without setting it up
// first.
TEST(Hash, NewKeysGetDefaultValues)
{
    Hash<long, Hash<int, CAtomGroup>> groups;
    EXPECT_EQ(groups[7].GetCount(), 0);
    Hash<CString, int> counts;
    EXPECT_EQ(counts["C"], 0);
    ++counts["C"];
    EXPECT_EQ(counts["C"], 1);
}

TEST(Hash, PositionsFollowInsertionsAfterReads)
{
    Hash<int, int> h;
    h[5] = 50;
    h[1] = 10;
    // This positional read between insertions matters: whatever the table remembers from it must
    // not survive the next insertion. Key 3 then takes position 1 and moves key 5 to position 2.
    EXPECT_EQ(h.GetKeyAt(1), 5);
    h[3] = 30;
    EXPECT_EQ(keysOf(h), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(valuesOf(h), (std::vector<int>{10, 30, 50}));
}

// Order follows character codes, so "B" comes before "a", and a prefix comes before the longer
// string. The comparison is case-sensitive: "A" is not found although "a" is present, and the
// failed Lookup leaves out unchanged.
TEST(Hash, StringKeysCompareOrdinally)
{
    Hash<CString, int> h;
    for (const char* key : {"b", "B", "a", "ab", ""}) {
        h[key] = 1;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < h.GetCount(); ++i) {
        keys.push_back(h.GetKeyAt(i).str());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "ab", "b"}));
    int out = -1;
    EXPECT_FALSE(h.Lookup("A", out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(h.Lookup("ab", out));
    EXPECT_EQ(out, 1);
}

TEST(Hash, OutOfRangePositionsGiveDefaults)
{
    Hash<int, CString> h;
    h[3] = "three";
    // With one entry, position 1 is the first one past the end. The two extreme values would
    // expose position arithmetic that overflows.
    for (int i : {-1, 1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(h.GetKeyAt(i), 0) << i;
        CString& spare = h.GetValueAt(i);
        EXPECT_TRUE(spare.IsEmpty()) << i;
        spare = "scribbled";
        EXPECT_TRUE(h.GetValueAt(i).IsEmpty()) << "the spare is reset on each access: " << i;
    }
    EXPECT_EQ(h.GetCount(), 1);
    EXPECT_EQ(h.GetValueAt(0), "three");

    // In an empty table even position 0 is out of range, and asking for it must not create an
    // entry.
    Hash<int, int> empty;
    EXPECT_EQ(empty.GetKeyAt(0), 0);
    EXPECT_EQ(empty.GetValueAt(0), 0);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(Hash, GetLastKeyOfAnEmptyHashLeavesTheOutput)
{
    Hash<int, CAtomGroup> h;
    int last = 99;
    EXPECT_FALSE(h.GetLastKey(last));
    EXPECT_EQ(last, 99);
}

// Three groups with keys 0, 1 and 2, each holding its key as its only atom.
class HashRemoval : public testing::Test {
protected:
    void SetUp() override
    {
        for (int key = 0; key < 3; ++key) {
            // operator[] creates the group. Key k lands at position k, so until something is
            // removed the position lists in the tests below can be read as keys.
            CAtomGroup& group = m_groups[key];
            group.m_name.Format("group %d", key);
            group.m_atomIndices.Add(key);
        }
    }

    std::vector<int> keys()
    {
        std::vector<int> out;
        for (int i = 0; i < m_groups.GetCount(); ++i) {
            out.push_back(m_groups.GetKeyAt(i));
        }
        return out;
    }

    // Uses EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that returns a
    // value. The initial -1 is no key of this fixture, so a failed call also shows in the caller's
    // comparison.
    int lastKey()
    {
        int key = -1;
        EXPECT_TRUE(m_groups.GetLastKey(key));
        return key;
    }

    Hash<int, CAtomGroup> m_groups;
};

// RemoveAt hides the entry from the count and the positional walk but keeps its node and value.
// Accessing the key through operator[] brings the same entry back, name and atom included, instead
// of a default one.
TEST_F(HashRemoval, RemovedEntryRevivesWithItsOldValue)
{
    EXPECT_TRUE(m_groups.RemoveAt(positions({1})));
    EXPECT_EQ(m_groups.GetCount(), 2);
    EXPECT_EQ(keys(), (std::vector<int>{0, 2}));
    EXPECT_EQ(lastKey(), 2);

    CAtomGroup& revived = m_groups[1];
    EXPECT_EQ(revived.m_name, "group 1");
    ASSERT_EQ(revived.m_atomIndices.GetSize(), 1);
    EXPECT_EQ(revived.m_atomIndices[0], 1);
    EXPECT_EQ(m_groups.GetCount(), 3);
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2}));
}

TEST_F(HashRemoval, PositionsOutOfRangeOrRepeatedAreIgnored)
{
    struct Case {
        std::vector<int> positions;
        std::vector<int> remaining;
    };
    // In the case {0, 1}, removing one by one with renumbering would drop key 0 and then key 2,
    // leaving key 1. Resolving both positions first drops keys 0 and 1 and leaves key 2.
    const Case cases[] = {
        {{5, -1}, {0, 1, 2}},
        {{INT_MIN, INT_MAX, 3}, {0, 1, 2}},
        {{0, 0}, {1, 2}},
        {{0, 1}, {2}},  // positions refer to the order before the call
        {{2, 0, 2, 1, 0}, {}},
        {{}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so removals do not carry over to the next one.
        Hash<int, CAtomGroup> groups(m_groups);
        // The result is true even if the list is empty or holds no valid position, so it does not
        // tell whether anything was removed.
        EXPECT_TRUE(groups.RemoveAt(positions(c.positions)));
        std::vector<int> remaining;
        for (int i = 0; i < groups.GetCount(); ++i) {
            remaining.push_back(groups.GetKeyAt(i));
        }
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(GroupInspector::nodeCount(groups), 3) << "removal only marks";
    }
}

// GetLastKey looks at the nodes, not at the live entries. Even with a count of 0 it succeeds and
// gives 2, unlike on a table that never held an entry.
TEST_F(HashRemoval, LastKeyIncludesRemovedEntries)
{
    m_groups.RemoveAt(positions({2}));
    EXPECT_EQ(m_groups.GetCount(), 2);
    EXPECT_EQ(lastKey(), 2);
    m_groups.RemoveAt(positions({0, 1}));
    EXPECT_EQ(m_groups.GetCount(), 0);
    EXPECT_EQ(lastKey(), 2);
}

TEST_F(HashRemoval, LookupMissesRemovedKeysThatFindStillReaches)
{
    m_groups.RemoveAt(positions({0}));
    CAtomGroup out;
    out.m_name = "untouched";
    EXPECT_FALSE(m_groups.Lookup(0, out));
    EXPECT_EQ(out.m_name, "untouched");
    EXPECT_TRUE(GroupInspector::findsNode(m_groups, 0));
    EXPECT_TRUE(m_groups.Lookup(1, out));
    EXPECT_EQ(out.m_name, "group 1");
}

TEST_F(HashRemoval, CopiesLeaveRemovedEntriesBehind)
{
    m_groups.RemoveAt(positions({1}));
    Hash<int, CAtomGroup> copy(m_groups);
    Hash<int, CAtomGroup> assigned;
    // Gives the target an entry of its own, which the assignment must discard: a leftover key 9
    // would make the count 3.
    assigned[9].m_name = "replaced";
    assigned = m_groups;
    for (Hash<int, CAtomGroup>* h : {&copy, &assigned}) {
        EXPECT_EQ(h->GetCount(), 2);
        EXPECT_EQ(GroupInspector::nodeCount(*h), 2);
        EXPECT_EQ(h->GetKeyAt(0), 0);
        EXPECT_EQ(h->GetKeyAt(1), 2);
        EXPECT_EQ(h->GetValueAt(1).m_name, "group 2");
        // This check has to come last, since operator[] adds key 1 to the copy and would change
        // the counts checked above.
        EXPECT_TRUE((*h)[1].m_name.IsEmpty()) << "a removed entry is not copied";
    }
}

// The copy must reach through both levels of nesting, down to the atom array inside each group.
// The source is changed only after copying, so any shared storage would show up in the copy.
TEST_F(HashRemoval, CopiesAreDeep)
{
    Hash<long, Hash<int, CAtomGroup>> methods;
    methods[100] = m_groups;
    Hash<long, Hash<int, CAtomGroup>> copy(methods);
    methods[100][0].m_atomIndices.Add(42);
    methods[100][0].m_name = "changed";
    EXPECT_EQ(copy[100][0].m_name, "group 0");
    EXPECT_EQ(copy[100][0].m_atomIndices.GetSize(), 1);
}

TEST_F(HashRemoval, SelfAssignmentKeepsLiveEntriesAndDropsRemovedOnes)
{
    m_groups.RemoveAt(positions({0}));
    Hash<int, CAtomGroup>& same = m_groups;
    m_groups = same;
    EXPECT_EQ(keys(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_groups.GetValueAt(0).m_name, "group 1");
    EXPECT_EQ(m_groups.GetValueAt(1).m_name, "group 2");
    // Three nodes went in and two remain: self-assignment rebuilds the table like any other copy.
    // Key 0 therefore comes back with an empty name below instead of being revived.
    EXPECT_EQ(GroupInspector::nodeCount(m_groups), 2);
    EXPECT_EQ(GroupInspector::violation(m_groups, false), "");
    EXPECT_TRUE(m_groups[0].m_name.IsEmpty());
}

// Unlike RemoveAt, RemoveAll drops the nodes themselves: no last key is left, and key 1 returns as
// a new entry without its old name.
TEST_F(HashRemoval, RemoveAllEmptiesForReuse)
{
    m_groups.RemoveAll();
    EXPECT_EQ(m_groups.GetCount(), 0);
    int last = -1;
    EXPECT_FALSE(m_groups.GetLastKey(last));
    EXPECT_TRUE(m_groups[1].m_name.IsEmpty());
    EXPECT_EQ(keys(), (std::vector<int>{1}));
}

TEST(MultiHash, EqualKeysComeNewestFirst)
{
    MultiHash<int, int> h;
    h[4] = 1;
    h[4] = 2;
    h[4] = 3;
    EXPECT_EQ(h.GetCount(), 3);
    EXPECT_EQ(keysOf(h), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(valuesOf(h), (std::vector<int>{3, 2, 1}));
}

// Walking the source and inserting each entry with operator[] would reverse equal keys, because
// the newest comes first: the values 6, 2 of key 3 would turn into 2, 6. Copying, assignment and
// self-assignment must all avoid that.
TEST(MultiHash, CopiesKeepTheOrderOfEqualKeys)
{
    MultiHash<int, int> h;
    const int keys[] = {5, 4, 3, 4, 5, 4, 3};
    for (int i = 0; i < 7; ++i) {
        h[keys[i]] = i;
    }
    const std::vector<int> expectedKeys{3, 3, 4, 4, 4, 5, 5};
    const std::vector<int> expectedValues{6, 2, 5, 3, 1, 4, 0};
    ASSERT_EQ(keysOf(h), expectedKeys);
    ASSERT_EQ(valuesOf(h), expectedValues);

    MultiHash<int, int> copy(h);
    MultiHash<int, int> assigned;
    assigned[1] = 1;
    assigned = h;
    MultiHash<int, int> self(h);
    MultiHash<int, int>& same = self;
    self = same;
    for (MultiHash<int, int>* m : {&copy, &assigned, &self}) {
        EXPECT_EQ(keysOf(*m), expectedKeys);
        EXPECT_EQ(valuesOf(*m), expectedValues);
        EXPECT_EQ(IntInspector::violation(*m, true), "");
    }
}

TEST(MultiHash, ArrayValuesOfRingStore)
{
    MultiHash<int, Array<int>> rings;
    // Each operator[] call on a MultiHash makes a new entry, so these two lines fill two separate
    // arrays under key 6, not one array with two elements.
    rings[6].Add(1);
    rings[6].Add(2);
    rings[5].Add(3);
    EXPECT_EQ(rings.GetCount(), 3);
    EXPECT_EQ(rings.GetKeyAt(0), 5);
    EXPECT_EQ(rings.GetValueAt(0)[0], 3);
    EXPECT_EQ(rings.GetValueAt(1)[0], 2);
    EXPECT_EQ(rings.GetValueAt(2)[0], 1);
}

namespace {

struct EqualKeysRemoved {
    int count;
    std::vector<int> removed;  // positions within the run of equal keys
};

// All positions from 0 to count - 1 except the survivor.
std::vector<int> allBut(int count, int survivor)
{
    std::vector<int> positions;
    for (int p = 0; p < count; ++p) {
        // A survivor of -1 matches no position, so the whole run is returned.
        if (p != survivor) {
            positions.push_back(p);
        }
    }
    return positions;
}

}  // namespace

TEST(MultiHash, LookupFindsALiveEntryAmongRemovedEqualKeys)
{
    const EqualKeysRemoved cases[] = {
        {1, {}},           {1, {0}},          {2, {1}},           {2, {0}},
        {2, {0, 1}},       {3, {0, 1}},       {3, {1, 2}},        {6, {4}},
        {6, allBut(6, 5)}, {6, allBut(6, 0)}, {6, allBut(6, -1)}, {10, allBut(10, 5)},
        {17, allBut(17, 8)}, {17, allBut(17, 16)},
    };
    for (const EqualKeysRemoved& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, " << c.removed.size() << " removed");
        // Key 4 between smaller and greater keys, inserted in turn, so the
        // rotations spread the equal keys over both sides of one another.
        MultiHash<int, int> h;
        for (int i = 0; i < c.count; ++i) {
            h[i % 2 ? 2 : 6] = -1;
            h[4] = 100 + i;
        }
        // Odd steps insert key 2 and even steps key 6. For a count of 3 the order is 2, 4, 4, 4,
        // 6, 6, so the run starts at 3 / 2 = 1.
        const int firstOfRun = c.count / 2;  // the keys 2 before the run
        ASSERT_EQ(h.GetKeyAt(firstOfRun), 4);
        ASSERT_EQ(h.GetKeyAt(firstOfRun + c.count - 1), 4);
        std::vector<int> removed;
        for (int p : c.removed) {
            removed.push_back(firstOfRun + p);
        }
        // All positions go into a single call because they refer to the order before it; separate
        // calls would shift the later ones.
        h.RemoveAt(positions(removed));

        // The run holds the newest entry first.
        std::set<int> liveValues;
        for (int p = 0; p < c.count; ++p) {
            if (std::find(c.removed.begin(), c.removed.end(), p) == c.removed.end()) {
                // Position p holds the value 100 + count - 1 - p: of 6 entries, position 0 holds
                // 105 and position 5 holds 100.
                liveValues.insert(100 + c.count - 1 - p);
            }
        }
        int out = 12345;
        const bool found = h.Lookup(4, out);
        EXPECT_EQ(found, !liveValues.empty());
        // Any live entry will do, not just the newest. The neighbours' value -1 is never in the
        // set, so a hit on a wrong key fails, and a miss must leave out at 12345.
        EXPECT_TRUE(found ? liveValues.count(out) == 1 : out == 12345) << "value " << out;
    }
}
