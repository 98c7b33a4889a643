// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <vector>

#include "containers/Array.h"
#include "platform/CPoint.h"
#include "platform/CString.h"
#include "platform/MessageBox.h"
#include "tests/support/ContainerInspectors.h"

namespace {

// Checks the growable Array container through its public calls and, through ArrayInspector, the
// block behind them. The helpers build arrays from plain vectors, read them back, and look at
// slots past the count, so a test can tell the element count from the capacity and see whether
// unused slots hold the empty value. Stray indexing shows up as text caught by a
// RecordingMessageBox, which has to exist before the access it is meant to record. Sorting is
// compared with fixed tables and std::sort, then run on a thread with a small stack.
const char* const kOutOfBounds = "Attempted to access array member out-of-bounds";

template <class T>
int capacityOf(const Array<T>& a)
{
    return ArrayInspector<T>::capacity(a);
}

Array<int> arrayOf(const std::vector<int>& values)
{
    Array<int> a;
    for (int v : values) {
        a.Add(v);
    }
    return a;
}

// Reads through operator[] but stays below GetSize, so it adds no out-of-bounds report to a test
// that counts messages.
std::vector<int> contents(const Array<int>& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i) {
        out.push_back(a[i]);
    }
    return out;
}

// Every slot from first to the end of the block holds the empty value.
template <class T>
bool slotsEmptyFrom(const Array<T>& a, int first)
{
    // Goes through the inspector because operator[] would report these indexes instead of reading
    // the slot. With no slots from first onward the loop does not run and the result is true.
    for (int i = first; i < capacityOf(a); ++i) {
        if (!(ArrayInspector<T>::slot(a, i) == T())) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Array, GrowsTenSlotsAtATime)
{
    struct Step {
        int adds;
        int capacity;
    };
    // The counts sit on both sides of each boundary: the 10th add still fits in 10 slots, while
    // the 11th takes the block to 20.
    for (Step step : {Step{0, 0}, Step{1, 10}, Step{10, 10}, Step{11, 20}, Step{20, 20}, Step{21, 30}}) {
        Array<int> a;
        for (int i = 0; i < step.adds; ++i) {
            // The offset keeps stored values different from the empty value 0, so a lost element
            // can't pass for an unused slot.
            a.Add(i + 100);
        }
        EXPECT_EQ(capacityOf(a), step.capacity) << step.adds << " adds";
        EXPECT_EQ(a.GetSize(), step.adds);
        EXPECT_TRUE(slotsEmptyFrom(a, step.adds));
        for (int i = 0; i < step.adds; ++i) {
            EXPECT_EQ(a[i], i + 100);
        }
    }
}

TEST(Array, GrowAddsEmptySlotsAndKeepsTheCount)
{
    Array<CString> a;
    a.Add("one");
    a.Add("two");
    a.Add("three");
    ASSERT_EQ(capacityOf(a), 10);
    // Grow adds to the capacity rather than setting it, and does not round to tens: 10 + 5 gives
    // 15.
    a.Grow(5);
    EXPECT_EQ(capacityOf(a), 15);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[2], "three");
    EXPECT_TRUE(slotsEmptyFrom(a, 3));
}

TEST(Array, GrowAndSizeConstructorIgnoreCountsBelowOne)
{
    for (int n : {0, -1, INT_MIN}) {
        Array<int> a = arrayOf({1, 2, 3});
        a.Grow(n);
        EXPECT_EQ(capacityOf(a), 10) << n;
        EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3})) << n;
        Array<CPoint> sized(n);
        EXPECT_EQ(capacityOf(sized), 0) << n;
    }
}

TEST(Array, SizeConstructorReservesEmptySlots)
{
    Array<CPoint> points(7);
    EXPECT_EQ(capacityOf(points), 7);
    EXPECT_EQ(points.GetSize(), 0);
    EXPECT_TRUE(slotsEmptyFrom(points, 0));
    // The first add uses a reserved slot, so the capacity stays 7 instead of rising by ten.
    points.Add(CPoint(3, 4));
    EXPECT_EQ(capacityOf(points), 7);
}

TEST(Array, GrowBeyondTheIntRangeFailsLikeAnAllocation)
{
    Array<char> a;
    a.Add('x');
    // The block already has 10 slots, so 10 + INT_MAX does not fit in an int. The call must throw
    // before it changes anything, as the next two checks confirm.
    EXPECT_THROW(a.Grow(INT_MAX), std::bad_alloc);
    EXPECT_EQ(capacityOf(a), 10);
    EXPECT_EQ(a[0], 'x');
}

TEST(Array, AddOfAnOwnElementSurvivesGrowth)
{
    Array<CString> a;
    for (int i = 0; i < 10; ++i) {
        a.Add(CString(std::to_string(i)));
    }
    // The block is full with ten elements, so this add must replace it while its argument still
    // refers to slot 3 of the old one. The value has to be read before that slot goes away.
    a.Add(a[3]);
    EXPECT_EQ(capacityOf(a), 20);
    EXPECT_EQ(a[10], "3");
}

TEST(Array, EachStrayAccessReportsOnceAndTouchesASpare)
{
    Array<int> a = arrayOf({7, 8, 9});
    for (int i : {-1, 3, 10, INT_MIN, INT_MAX}) {
        // A fresh recorder for each index starts the count at zero. The write and the read that
        // follow are one stray access each, hence two messages.
        RecordingMessageBox messages;
        a[i] = 42;
        EXPECT_EQ(a[i], 0) << "the spare is reset on each stray access: " << i;
        EXPECT_EQ(messages.count(kOutOfBounds), 2) << i;
        EXPECT_EQ(messages.texts().size(), 2u) << i;
    }
    EXPECT_EQ(contents(a), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(slotsEmptyFrom(a, 3));
}

TEST(Array, StrayAccessOnEmptyAndConstArrays)
{
    RecordingMessageBox messages;
    Array<CString> empty;
    empty[0] = "lost";
    const Array<CString>& view = empty;
    EXPECT_TRUE(view[0].IsEmpty());
    EXPECT_EQ(messages.count(kOutOfBounds), 2);
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(Array, InRangeAccessReportsNothing)
{
    RecordingMessageBox messages;
    Array<int> a = arrayOf({1, 2});
    a[1] = a[0] + 5;
    EXPECT_EQ(a[1], 6);
    EXPECT_TRUE(messages.texts().empty());
}

// An index outside the elements, including 3 for a count of 3, leaves the array alone and, unlike
// operator[], reports nothing.
TEST(Array, RemoveAtClosesTheGap)
{
    struct Case {
        int index;
        std::vector<int> expected;
    };
    RecordingMessageBox messages;
    for (const Case& c : {Case{0, {5, 6}}, Case{1, {4, 6}}, Case{2, {4, 5}}, Case{3, {4, 5, 6}},
                          Case{-1, {4, 5, 6}}, Case{INT_MAX, {4, 5, 6}}}) {
        Array<int> a = arrayOf({4, 5, 6});
        a.RemoveAt(c.index);
        EXPECT_EQ(contents(a), c.expected) << c.index;
        EXPECT_TRUE(slotsEmptyFrom(a, a.GetSize())) << c.index;
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST(Array, RemoveAtOfStringsEmptiesTheFreedSlot)
{
    Array<CString> a;
    a.Add("a");
    a.Add("b");
    a.RemoveAt(0);
    EXPECT_EQ(a[0], "b");
    EXPECT_TRUE(slotsEmptyFrom(a, 1));
}

TEST(Array, RemoveAllKeepsTheBlockWithEmptySlots)
{
    Array<CString> a;
    for (int i = 0; i < 12; ++i) {
        a.Add("text");
    }
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(capacityOf(a), 20);
    EXPECT_TRUE(slotsEmptyFrom(a, 0));
    a.Add("again");
    EXPECT_EQ(a[0], "again");
    EXPECT_EQ(capacityOf(a), 20);
}

TEST(Array, SortBothWays)
{
    struct Case {
        std::vector<int> input;
        bool ascending;
        std::vector<int> expected;
    };
    // Covers empty, single, repeated and already ordered input. The row with INT_MIN and INT_MAX
    // would expose a comparison done by subtraction, which overflows there.
    const Case cases[] = {
        {{3, 1, 2}, true, {1, 2, 3}},
        {{3, 1, 2}, false, {3, 2, 1}},
        {{}, true, {}},
        {{5}, false, {5}},
        {{2, 2, 1, 2}, true, {1, 2, 2, 2}},
        {{2, 2, 1, 2}, false, {2, 2, 2, 1}},
        {{1, 2, 3, 4}, false, {4, 3, 2, 1}},
        {{4, 3, 2, 1}, false, {4, 3, 2, 1}},
        {{7, 7, 7}, true, {7, 7, 7}},
        {{INT_MAX, INT_MIN, 0, -1}, true, {INT_MIN, -1, 0, INT_MAX}},
    };
    for (const Case& c : cases) {
        Array<int> a = arrayOf(c.input);
        a.Sort(c.ascending);
        EXPECT_EQ(contents(a), c.expected) << (c.ascending ? "ascending" : "descending");
    }
}

TEST(Array, SortAgreesWithTheStandardSort)
{
    unsigned seed = 12345;
    for (int n = 0; n < 200; ++n) {
        std::vector<int> values;
        for (int i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps, so the fixed seed gives the same sequence on every run.
            // The remainder by 50 keeps values in 0 to 49, which makes duplicates common in the
            // longer inputs.
            seed = seed * 1103515245u + 12345u;
            values.push_back(static_cast<int>(seed >> 16) % 50);
        }
        for (bool ascending : {true, false}) {
            Array<int> a = arrayOf(values);
            a.Sort(ascending);
            std::vector<int> expected = values;
            std::sort(expected.begin(), expected.end());
            if (!ascending) {
                std::reverse(expected.begin(), expected.end());
            }
            ASSERT_EQ(contents(a), expected) << n << (ascending ? " ascending" : " descending");
        }
    }
}

namespace {

// Carries the arguments through the single pointer a thread function receives. It does not own the
// array, which is sorted in place.
struct SortJob {
    Array<int>* array;
    bool ascending;
};

void* runSort(void* arg)
{
    auto* job = static_cast<SortJob*>(arg);
    job->array->Sort(job->ascending);
    return nullptr;
}

}  // namespace

TEST(Array, SortOfSortedInputNeedsLittleStack)
{
    // Recursing into the part left of the pivot would go one level deeper per
    // element on sorted input: far more than this thread's stack holds.
    constexpr int kCount = 10000;
    // 256 KiB over 10000 elements leaves about 26 bytes per level, too little for one call frame
    // each. Recursion that deep would crash the test program rather than fail a check.
    constexpr size_t kStack = 256 * 1024;
    for (bool ascending : {true, false}) {
        Array<int> a;
        for (int i = 0; i < kCount; ++i) {
            // Negating for the descending run gives 0, -1, -2 and so on, so the input is already
            // in the requested order both times.
            a.Add(ascending ? i : -i);
        }
        SortJob job{&a, ascending};
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStack), 0);
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, &attributes, runSort, &job), 0);
        // The join must come before the array is read and before job, a local of this loop pass,
        // goes out of scope.
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(a[i], ascending ? i : -i);
        }
    }
}

TEST(Array, CopiesAreIndependent)
{
    Array<CString> source;
    source.Add("a");
    source.Add("b");
    source.Grow(3);
    Array<CString> copy(source);
    // A copy takes over the capacity too, 10 + 3 spare slots, not just the two elements.
    EXPECT_EQ(capacityOf(copy), 13);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_TRUE(slotsEmptyFrom(copy, 2));

    Array<CString> assigned;
    assigned.Add("old");
    assigned = source;
    // Changing the source after both copies shows that neither shares its storage.
    source[0] = "changed";
    EXPECT_EQ(copy[0], "a");
    EXPECT_EQ(assigned[0], "a");
    EXPECT_EQ(assigned.GetSize(), 2);
    EXPECT_EQ(capacityOf(assigned), 13);
}

TEST(Array, SelfAssignmentChangesNothing)
{
    Array<int> a = arrayOf({1, 2, 3});
    Array<int>& same = a;
    // An assignment that cleared or released its own block before copying would lose the elements
    // here.
    a = same;
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(capacityOf(a), 10);
}

TEST(Array, AppendTakesEveryElementAndDoublesItself)
{
    Array<CString> a;
    a.Add("x");
    Array<CString> b;
    b.Add("y");
    b.Add("z");
    a.Append(b);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[2], "z");
    for (int i = 0; i < 3; ++i) {
        // The source grows while it is being read, so the number of elements to take must be fixed
        // beforehand; a loop that kept rereading the count would not end. Three passes give 3, 6,
        // 12, then 24 elements.
        a.Append(a);
    }
    ASSERT_EQ(a.GetSize(), 24);
    EXPECT_EQ(capacityOf(a), 30);
    // The pattern x, y, z repeats every three slots, so index 21 starts the last group and 23 ends
    // it.
    EXPECT_EQ(a[21], "x");
    EXPECT_EQ(a[23], "z");
}
