// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "molecule/CMolFile.h"

namespace fs = std::filesystem;

namespace {

// Goes through SetBuffer, so tests using it need no file on disk.
CMolFile holding(const std::string& text)
{
    CMolFile file;
    file.SetBuffer(CString(text));
    return file;
}

// The symbol field starts in column 32 and twelve three-column fields run from 34 to 69.
const std::string kAtomLine = "    1.2500   -0.7500    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0";

}  // namespace

// The cases below count columns in this constant, so a blank lost from it would shift their
// fields; this check shows that first.
TEST(CMolFile, AtomLineHasTheStandardWidth)
{
    ASSERT_EQ(kAtomLine.size(), 69u);
}

struct SubStringCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and digits
    // only.
    const char* name;
    std::string text;
    int line;
    int column;
    int length;
    std::string expected;
};

class CMolFileSubString : public testing::TestWithParam<SubStringCase> {};

TEST_P(CMolFileSubString, CutsByLineAndColumn)
{
    const SubStringCase& c = GetParam();
    CMolFile file = holding(c.text);
    EXPECT_EQ(file.GetSubString(c.line, c.column, c.length).str(), c.expected);
}

const std::string kThreeLines = "ab\r\ncd\r\nefghij";

INSTANTIATE_TEST_SUITE_P(
    Cases, CMolFileSubString,
    testing::Values(
        SubStringCase{"SymbolFieldKeepsItsBlanks", kAtomLine, 1, 32, 3, "Cl "},
        SubStringCase{"ShortLineGivesWhatIsThere", kAtomLine.substr(0, 33), 1, 32, 3, "Cl"},
        SubStringCase{"ThirdLine", kThreeLines, 3, 1, 5, "efghi"},
        SubStringCase{"LinePastTheLastIsEmpty", kThreeLines, 4, 1, 5, ""},
        SubStringCase{"FieldRunsOnIntoTheNextLine", kThreeLines, 1, 2, 5, "b\r\ncd"},
        SubStringCase{"StopsAtTheEndOfTheText", kThreeLines, 3, 5, 10, "ij"},
        SubStringCase{"ColumnPastTheEndIsEmpty", kThreeLines, 3, 7, 1, ""},
        SubStringCase{"ZeroLengthIsEmpty", kThreeLines, 1, 1, 0, ""},
        SubStringCase{"LineZeroReadsLineOne", kThreeLines, 0, 1, 2, "ab"},
        SubStringCase{"NegativeLineReadsLineOne", kThreeLines, INT_MIN, 2, 1, "b"},
        SubStringCase{"ColumnZeroIsEmpty", kThreeLines, 1, 0, 2, ""},
        SubStringCase{"NegativeColumnIsEmpty", kThreeLines, 2, INT_MIN, 2, ""},
        SubStringCase{"NegativeLengthIsEmpty", kThreeLines, 1, 1, -1, ""},
        SubStringCase{"HugeLineIsEmpty", kThreeLines, INT_MAX, 1, 1, ""},
        SubStringCase{"HugeColumnIsEmpty", kThreeLines, 3, INT_MAX, INT_MAX, ""},
        SubStringCase{"HugeLengthStopsAtTheEnd", kThreeLines, 2, 2, INT_MAX, "d\r\nefghij"},
        SubStringCase{"TextEndingInCrLfHasAnEmptyLastLine", "ab\r\n", 2, 1, 3, ""},
        SubStringCase{"CrWithoutLfAtTheEndPassesTheText", "ab\r", 2, 1, 3, ""},
        SubStringCase{"LoneLfDoesNotEndALine", "ab\ncd", 2, 1, 2, ""},
        SubStringCase{"EmptyText", "", 1, 1, 3, ""}),
    [](const testing::TestParamInfo<SubStringCase>& info) { return std::string(info.param.name); });

TEST(CMolFile, WithoutTextEveryQueryIsNeutral)
{
    CMolFile file;
    int value = 7;
    EXPECT_TRUE(file.GetSubString(1, 1, 5).IsEmpty());
    EXPECT_EQ(file.GetNumChargedAtoms(), 0);
    EXPECT_EQ(file.GetNumRadicals(), 0);
    EXPECT_EQ(file.GetMCHGInfo(1, &value), 0);
    EXPECT_EQ(file.GetMRADInfo(1, &value), 0);
    // Without a property line the functions return 0 and do not write through the pointer, so the
    // caller's 7 survives both calls.
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(file.GetText().IsEmpty());
}

TEST(CMolFile, ChargeLineEntries)
{
    // The count stands in columns 7 to 9 and each entry takes eight columns from column 10 on, so
    // entry 2 is columns 18 to 25. The atom number is the return value and the charge goes through
    // the pointer.
    CMolFile file = holding("M  CHG  2   1   1   3  -1\r\n");
    EXPECT_EQ(file.GetNumChargedAtoms(), 2);
    int value = 0;
    EXPECT_EQ(file.GetMCHGInfo(1, &value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(file.GetMCHGInfo(2, &value), 3);
    EXPECT_EQ(value, -1);
}

TEST(CMolFile, RadicalLineEntries)
{
    CMolFile file = holding("M  RAD  1   4   2\r\n");
    EXPECT_EQ(file.GetNumRadicals(), 1);
    EXPECT_EQ(file.GetNumChargedAtoms(), 0);
    int value = 0;
    EXPECT_EQ(file.GetMRADInfo(1, &value), 4);
    EXPECT_EQ(value, 2);
}

TEST(CMolFile, OnlyTheFirstLineOfAKindCounts)
{
    CMolFile file = holding(
        "header\r\n"
        "M  CHG  1   2  -2\r\n"
        "M  RAD  1   5   3\r\n"
        "M  CHG  2   6   1   7   1\r\n"
        "M  END\r\n");
    // The second charge line, with atoms 6 and 7, adds nothing: the count is 1, not 3.
    EXPECT_EQ(file.GetNumChargedAtoms(), 1);
    int value = 0;
    EXPECT_EQ(file.GetMCHGInfo(1, &value), 2);
    EXPECT_EQ(value, -2);
    EXPECT_EQ(file.GetNumRadicals(), 1);
    EXPECT_EQ(file.GetMRADInfo(1, &value), 5);
    EXPECT_EQ(value, 3);
}

TEST(CMolFile, NoChargeLineLeavesTheValueAlone)
{
    CMolFile file = holding("M  RAD  1   4   2\r\nM  END\r\n");
    int value = 42;
    EXPECT_EQ(file.GetNumChargedAtoms(), 0);
    EXPECT_EQ(file.GetMCHGInfo(1, &value), 0);
    EXPECT_EQ(value, 42);
}

TEST(CMolFile, EntryPastTheLineReadsTheFollowingText)
{
    // Entry 2 of a one-entry line starts in column 18, on the line's CR LF;
    // columns 20 on are the next line's characters.
    CMolFile file = holding("M  CHG  1   1   1\r\n12  -3\r\n");
    int value = 0;
    // The CR LF is skipped as leading white space, leaving 12 as the atom and -3 as the value.
    // Entries are not checked against the line's count, so callers must stay within 1 to
    // GetNumChargedAtoms().
    EXPECT_EQ(file.GetMCHGInfo(2, &value), 12);
    EXPECT_EQ(value, -3);
    value = 5;
    // Entry 3 starts in column 26, on the last CR LF, and finds no digits. Since a charge line
    // exists, the value is set to 0, unlike the case where the line is absent and the value stays
    // as it was.
    EXPECT_EQ(file.GetMCHGInfo(3, &value), 0);
    EXPECT_EQ(value, 0);
}

TEST(CMolFile, OutlandishEntriesReadNothing)
{
    CMolFile file = holding("M  CHG  1   1   1\r\n");
    // Entry 0 would start in column 2, inside the keyword, and INT_MAX times eight columns
    // overflows an int; both must end as an empty field.
    for (int entry : {0, -1, INT_MIN, INT_MAX}) {
        int value = 5;
        EXPECT_EQ(file.GetMCHGInfo(entry, &value), 0) << entry;
        EXPECT_EQ(value, 0) << entry;
    }
}

TEST(CMolFile, PropertyLineFoundAnywhereInTheText)
{
    // Plain byte search: the keyword need not start a line.
    CMolFile file = holding("xyM  RAD  1   3   1");
    // Fields are counted from the keyword, not from the start of the line, so the two characters
    // before it shift nothing.
    EXPECT_EQ(file.GetNumRadicals(), 1);
    int value = 0;
    EXPECT_EQ(file.GetMRADInfo(1, &value), 3);
    EXPECT_EQ(value, 1);
}

TEST(CMolFile, CopiesOwnTheirText)
{
    // Held by pointer so that the source can be destroyed before the copies are read; a copy that
    // merely shared its buffer would then read freed memory.
    auto first = std::make_unique<CMolFile>(holding("line one\r\nline two"));
    CMolFile copy(*first);
    CMolFile assigned;
    assigned.SetBuffer("old");
    assigned = *first;
    first.reset();
    EXPECT_EQ(copy.GetSubString(2, 6, 3).str(), "two");
    EXPECT_EQ(assigned.GetText().str(), "line one\r\nline two");
}

TEST(CMolFile, SelfAssignmentKeepsTheText)
{
    CMolFile file = holding("M  CHG  1   1   1");
    CMolFile& same = file;
    // An operator that released its own text before copying from the other object would lose it
    // here.
    file = same;
    EXPECT_EQ(file.GetNumChargedAtoms(), 1);
    EXPECT_EQ(file.GetText().str(), "M  CHG  1   1   1");
}

TEST(CMolFile, SetBufferReplacesAndKeepsZeroBytes)
{
    CMolFile file = holding("first");
    // The explicit length is needed because a plain literal would end at the zero byte.
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(file.SetBuffer(CString(withZero)), 1);
    EXPECT_EQ(file.GetText().str(), withZero);
    EXPECT_EQ(file.GetSubString(1, 3, 1).str(), "b");
}

// Each test gets a directory of its own and a file object that already holds text, so that
// anything left over from before a Load shows up.
class CMolFileLoad : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        m_dir = fs::temp_directory_path() / ("kelvane-molfile-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The overload with an error code reports failure without throwing, so clean-up can't fail
        // the test.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    CString write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is returned. Binary mode keeps CR LF and zero bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.string());
    }

    // A file of size bytes that occupies no space on a file system with holes.
    CString sparse(const std::string& name, std::uintmax_t size)
    {
        const CString path = write(name, "");
        fs::resize_file(m_dir / name, size);
        return path;
    }

    CMolFile m_file = holding("previous text");
    fs::path m_dir;
};

TEST_F(CMolFileLoad, ReadsTheWholeFile)
{
    // 19 bytes up to the line end, one zero byte and four of "tail" make 24; a reader that stopped
    // at the zero would return 19.
    const std::string bytes("M  RAD  1   4   2\r\n\0tail", 24);
    EXPECT_EQ(m_file.Load(write("radical.mol", bytes)), 1);
    EXPECT_EQ(m_file.GetText().str(), bytes);
    EXPECT_EQ(m_file.GetNumRadicals(), 1);
}

TEST_F(CMolFileLoad, EmptyFileGivesAnEmptyText)
{
    // An empty file is a success, so callers must tell failure by the return value and not by an
    // empty text.
    EXPECT_EQ(m_file.Load(write("empty.mol", "")), 1);
    EXPECT_TRUE(m_file.GetText().IsEmpty());
    EXPECT_TRUE(m_file.GetSubString(1, 1, 1).IsEmpty());
}

TEST_F(CMolFileLoad, FailureLeavesNoText)
{
    const CString missing = CString((m_dir / "missing.mol").string());
    const CString directory = CString(m_dir.string());
    for (const CString& path : {missing, directory, CString()}) {
        // Set again on each turn, since the failed Load before it has already emptied the text.
        m_file.SetBuffer("previous text");
        EXPECT_EQ(m_file.Load(path), 0) << path.GetString();
        EXPECT_TRUE(m_file.GetText().IsEmpty()) << path.GetString();
        EXPECT_EQ(m_file.GetSubString(1, 1, 8).GetLength(), 0);
    }
}

TEST_F(CMolFileLoad, FilesOfTwoGibibytesOrMoreAreRefused)
{
    // 2^32 + 5 would read as 5 bytes if the size were cut to 32 bits.
    for (std::uintmax_t size : {std::uintmax_t(1) << 31, (std::uintmax_t(1) << 32) + 5}) {
        CString path;
        try {
            path = sparse("huge.mol", size);
        } catch (const fs::filesystem_error&) {
            // Leaves the whole test, so any size still to come is not tried either.
            GTEST_SKIP() << "the temporary file system cannot hold a file of " << size << " bytes";
        }
        m_file.SetBuffer("previous text");
        EXPECT_EQ(m_file.Load(path), 0) << size;
        EXPECT_TRUE(m_file.GetText().IsEmpty()) << size;
    }
}
