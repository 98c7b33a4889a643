// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "containers/List.h"
#include "platform/CString.h"

namespace {

std::vector<std::string> contents(const List<CString>& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        out.push_back(list.GetAt(i).str());
    }
    return out;
}

List<CString> listOf(const std::vector<std::string>& values)
{
    List<CString> list;
    for (const std::string& v : values) {
        list.Add(CString(v));
    }
    return list;
}

}  // namespace

TEST(List, AddNewReturnsTheNewIndex)
{
    List<int> list;
    EXPECT_EQ(list.AddNew(), 0);
    for (int i = 1; i < 5; ++i) {
        list.Add(i);
    }
    EXPECT_EQ(list.AddNew(), 5);
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetAt(0), 0);
    EXPECT_EQ(list.GetAt(5), 0);
}

TEST(List, ReadsInAppendOrderAndSeesLaterAppends)
{
    List<CString> list = listOf({"a", "b", "c"});
    EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c"}));
    list.Add("d");
    list.GetAt(list.AddNew()) = "e";
    EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(List, WritesThroughGetAtStay)
{
    List<int> list;
    for (int i = 0; i < 100; ++i) {
        list.Add(i);
    }
    for (int i = 0; i < 100; ++i) {
        list.GetAt(i) *= 2;
    }
    list.Add(-1);
    EXPECT_EQ(list.GetAt(99), 198);
    EXPECT_EQ(list.GetAt(100), -1);
}

TEST(List, AddKeepsACopy)
{
    CString text("original");
    List<CString> list;
    list.Add(text);
    text = "changed";
    EXPECT_EQ(list.GetAt(0), "original");
}

TEST(List, CopiesAreIndependent)
{
    List<CString> source = listOf({"a", "b"});
    List<CString> copy(source);
    List<CString> assigned = listOf({"x", "y", "z"});
    assigned = source;
    source.GetAt(0) = "changed";
    source.Add("c");
    EXPECT_EQ(contents(copy), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(contents(assigned), (std::vector<std::string>{"a", "b"}));
}

TEST(List, SelfAssignmentChangesNothing)
{
    List<CString> list = listOf({"a", "b", "c"});
    list.GetAt(0);
    List<CString>& same = list;
    list = same;
    EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(List, RemoveAllEmptiesForReuse)
{
    List<CString> list = listOf({"a", "b"});
    list.GetAt(1);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddNew(), 0);
    list.Add("n");
    EXPECT_EQ(contents(list), (std::vector<std::string>{"", "n"}));
}

TEST(List, LongListsAreFreedWithoutDeepRecursion)
{
    List<int> list;
    for (int i = 0; i < 200000; ++i) {
        list.Add(i);
    }
    EXPECT_EQ(list.GetAt(199999), 199999);
}

// Elements sit in shared blocks of node memory: every size around a block's
// end keeps each element, whether it is read before or after the next append.
TEST(List, ElementsAcrossNodeBlocksKeepTheirValues)
{
    for (int count : {7, 8, 9, 24, 25, 1030, 3100}) {
        SCOPED_TRACE(count);
        List<CString> list;
        for (int i = 0; i < count; ++i) {
            list.Add(CString(std::to_string(i).c_str()) + " a string too long for the inline buffer");
            EXPECT_EQ(list.GetAt(i / 2).Left(static_cast<int>(std::to_string(i / 2).size())),
                      std::to_string(i / 2).c_str());
        }
        const List<CString> copy(list);
        list.RemoveAll();
        EXPECT_EQ(list.AddNew(), 0);
        ASSERT_EQ(copy.GetCount(), count);
        EXPECT_EQ(copy.GetAt(count - 1), CString(std::to_string(count - 1).c_str()) +
                                             " a string too long for the inline buffer");
    }
}

// Appends into reserved room keep the index as they go; appends past it, a
// Reserve on a list whose index is stale and one past a block's largest
// size must still give every element at its place.
TEST(List, ReservedAppendsKeepEveryElementInItsPlace)
{
    struct Case {
        int before;    // elements appended first
        int reserved;  // then reserved
        int after;     // then appended, each read back at once
    };
    const Case cases[] = {{0, 5, 5}, {0, 5, 9}, {3, 10, 0}, {3, 10, 14}, {9, 1, 40}, {9, 2000, 2100}, {0, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.reserved) + " " + std::to_string(c.after));
        List<int> list;
        for (int i = 0; i < c.before; ++i) {
            list.Add(i);
        }
        list.Reserve(c.reserved);
        for (int i = c.before; i < c.before + c.after; ++i) {
            list.Add(i);
            ASSERT_EQ(list.GetAt(i), i);
            ASSERT_EQ(list.GetAt(i / 2), i / 2);
        }
        ASSERT_EQ(list.GetCount(), c.before + c.after);
        for (int i = 0; i < list.GetCount(); ++i) {
            ASSERT_EQ(list.GetAt(i), i);
        }
        list.RemoveAll();
        list.Reserve(c.reserved);
        EXPECT_EQ(list.AddNew(), 0);
        EXPECT_EQ(list.GetAt(0), 0);
    }
}

// Range-based for visits the elements head to tail, across node blocks,
// and writes through it stay; an empty list visits nothing.
TEST(List, IterationVisitsTheElementsInOrder)
{
    List<int> list;
    for (const int& value : std::as_const(list)) {
        ADD_FAILURE() << value;
    }
    for (int i = 0; i < 40; ++i) {
        list.Add(i);
    }
    for (int& value : list) {
        value *= 2;
    }
    std::vector<int> seen;
    for (const int& value : std::as_const(list)) {
        seen.push_back(value);
    }
    ASSERT_EQ(seen.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(seen[static_cast<size_t>(i)], 2 * i);
        EXPECT_EQ(list.GetAt(i), 2 * i);
    }
}

// Cleared lists refilled to other sizes, with and without a Reserve first,
// read back what went in: the kept block and index are reused, not read.
TEST(List, ClearedListsRefillFromTheStart)
{
    List<CString> list;
    for (int count : {5, 40, 3, 0, 1100, 7}) {
        SCOPED_TRACE(count);
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0);
        if (count % 2 == 1) {
            list.Reserve(count);
        }
        for (int i = 0; i < count; ++i) {
            list.Add(CString(std::to_string(i).c_str()) + " a string too long for the inline buffer");
        }
        ASSERT_EQ(list.GetCount(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(list.GetAt(i), CString(std::to_string(i).c_str()) + " a string too long for the inline buffer");
        }
    }
    const List<CString> copy(list);
    EXPECT_EQ(copy.GetCount(), 7);
    EXPECT_EQ(copy.GetAt(6), list.GetAt(6));
}

namespace {

// Copying throws once the shared budget is spent.
struct FragileCopy {
    static int s_copiesLeft;
    int value = 0;
    FragileCopy() = default;
    explicit FragileCopy(int v) : value(v) {}
    FragileCopy(const FragileCopy& other) : value(other.value)
    {
        if (s_copiesLeft-- <= 0) {
            throw std::runtime_error("copy refused");
        }
    }
    FragileCopy& operator=(const FragileCopy&) = default;
};
int FragileCopy::s_copiesLeft = 0;

}  // namespace

TEST(List, AnAppendWhoseCopyThrowsLeavesTheListAsItWas)
{
    List<FragileCopy> list;
    FragileCopy::s_copiesLeft = 8;
    for (int i = 0; i < 8; ++i) {
        list.Add(FragileCopy(i));
    }
    EXPECT_THROW(list.Add(FragileCopy(8)), std::runtime_error);
    EXPECT_EQ(list.GetCount(), 8);
    FragileCopy::s_copiesLeft = 1;
    list.Add(FragileCopy(9));
    ASSERT_EQ(list.GetCount(), 9);
    EXPECT_EQ(list.GetAt(7).value, 7);
    EXPECT_EQ(list.GetAt(8).value, 9);
}
