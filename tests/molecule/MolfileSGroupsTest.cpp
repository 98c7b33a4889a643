// SPDX-License-Identifier: BSD-3-Clause
// Groups and user numbers written into molfile text as data S-groups and
// read back; the S-groups of other programs kept as they were written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/MolfileSGroups.h"
#include "tests/support/FlatEthanol.h"
#include "tests/support/MolfileBuilder.h"

namespace {

using kelvane::test::AtomLine;
using kelvane::test::molfile;

// The atoms are indices from 0, as MolfileGroup holds them; the written text counts them from 1.
MolfileGroup group(long method, const char* methodName, const char* name, COLORREF color, std::vector<int> atoms)
{
    MolfileGroup g;
    g.method = method;
    g.methodName = methodName;
    g.name = name;
    g.color = color;
    g.atoms = std::move(atoms);
    return g;
}

void expectSameGroups(const std::vector<MolfileGroup>& expected, const std::vector<MolfileGroup>& actual)
{
    // A fatal failure leaves only this helper, which keeps the loop from indexing past the shorter
    // list; the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        EXPECT_EQ(expected[i].method, actual[i].method);
        EXPECT_EQ(expected[i].methodName.str(), actual[i].methodName.str());
        EXPECT_EQ(expected[i].name.str(), actual[i].name.str());
        EXPECT_EQ(expected[i].color, actual[i].color);
        EXPECT_EQ(expected[i].atoms, actual[i].atoms);
    }
}

// count carbons in a chain, LF line ends, with extra property lines.
std::string chain(int count, const std::vector<std::string>& propertyLines = {}, const std::string& eol = "\n")
{
    std::vector<AtomLine> atoms(static_cast<size_t>(count), AtomLine{"C"});
    std::vector<kelvane::test::BondLine> bonds;
    for (int i = 1; i < count; ++i) {
        bonds.push_back({i, i + 1});
    }
    return molfile(atoms, bonds, propertyLines, eol);
}

TEST(MolfileSGroups, WritesOneDataSGroupPerGroupBeforeTheEndLine)
{
    // Atoms {1, 2} of the first group appear as 2 and 3 on its M  SAL line, and its colour as
    // #FF0080, red first.
    const std::vector<MolfileGroup> groups = {group(1, "Reactivity", "alcohol", RGB(255, 0, 128), {1, 2}),
                                              group(2, "Method 2", "ethyl", RGB(0, 0, 255), {0, 1})};
    const CString written = MolfileSGroups::Write(kFlatEthanol, groups, {});
    // The fourth field of the counts line is the number of S-groups, here 2. One M  STY line
    // declares them all, then each brings its own lines, with method, method name, group name and
    // colour joined by | in M  SED.
    const std::string expected =
        "ethanol\n  test\n\n"
        "  3  2  0  2  0  0  0  0  0  0999 V2000\n"
        "   -1.2990   -0.2500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    0.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    1.2990   -0.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  1  2  1  0\n"
        "  2  3  1  0\n"
        "M  STY  2   1 DAT   2 DAT\n"
        "M  SAL   1  2   2   3\n"
        "M  SDT   1 KELVANE_GROUP                  T\n"
        "M  SDD   1     0.0000    0.0000    DA    ALL  1       5\n"
        "M  SED   1 1|Reactivity|alcohol|#FF0080\n"
        "M  SAL   2  2   1   2\n"
        "M  SDT   2 KELVANE_GROUP                  T\n"
        "M  SDD   2     0.0000    0.0000    DA    ALL  1       5\n"
        "M  SED   2 2|Method 2|ethyl|#0000FF\n"
        "M  END\n";
    EXPECT_EQ(expected, written.str());
    // Reading must undo writing: the library's own S-groups come back as groups and not among the
    // others.
    const MolfileSGroupReading reading = MolfileSGroups::Read(written);
    EXPECT_TRUE(reading.errors.empty());
    EXPECT_TRUE(reading.others.empty());
    expectSameGroups(groups, reading.groups);
}

TEST(MolfileSGroups, NamesOfAnyBytesComeBackAsTheyWere)
{
    const std::string utf8 = "\xC3\xA9ther";
    // Written plainly, these would break the form of the value or the text: | parts its fields, a
    // line break ends the line, % starts an escape, and "M  CHG" would be found by a search for
    // that keyword anywhere in the text. Write therefore has to encode them and Read to restore
    // them.
    const char* const names[] = {
        "a|b",         "100%",           "  leading and trailing  ", "M  CHG  1   1   1", "two  blanks",
        "tab\there",   "line\r\nbreak",  "",                         "#FF0080",           "|",
        utf8.c_str(),
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The same bytes serve as method name and group name, so both fields are tried, and -7
        // tries a negative method.
        const std::vector<MolfileGroup> groups = {group(-7, name, name, RGB(1, 2, 3), {0})};
        const CString written = MolfileSGroups::Write(kFlatEthanol, groups, {});
        // No two blanks that could spell a property line's prefix.
        EXPECT_EQ(std::string::npos, written.str().find("M  CHG"));
        const MolfileSGroupReading reading = MolfileSGroups::Read(written);
        EXPECT_TRUE(reading.errors.empty());
        expectSameGroups(groups, reading.groups);
    }
}

TEST(MolfileSGroups, LongValuesContinueAndManyAtomsTakeSeveralLines)
{
    const std::string longName(300, 'x');
    std::vector<int> atoms;
    for (int i = 0; i < 40; ++i) {
        atoms.push_back(i);
    }
    // The blanks around "end" check that nothing is trimmed where a continued value is joined or
    // where it ends.
    const std::vector<MolfileGroup> groups = {group(3, "m", (longName + " end ").c_str(), RGB(9, 9, 9), atoms)};
    const CString written = MolfileSGroups::Write(CString(chain(40)), groups, {});
    const std::string& text = written.str();
    size_t salLines = 0;
    size_t longest = 0;
    // Steps from one line end to the next, so it relies on Write ending its text with one: npos +
    // 1 would wrap to 0 and start over.
    for (size_t at = 0, next = 0; at < text.size(); at = next + 1) {
        next = text.find('\n', at);
        longest = std::max(longest, next - at);
        salLines += text.compare(at, 6, "M  SAL") == 0 ? 1 : 0;
    }
    // Forty atoms at 15 to a line make 15, 15 and 10, so the third line starts with atom 31.
    EXPECT_EQ(3u, salLines);
    EXPECT_LE(longest, 80u);
    EXPECT_NE(std::string::npos, text.find("M  SAL   1 15   1   2"));
    EXPECT_NE(std::string::npos, text.find("M  SAL   1 10  31"));
    // M  SCD lines carry the earlier pieces of a value too long for one line.
    EXPECT_NE(std::string::npos, text.find("M  SCD   1 xxx"));
    const MolfileSGroupReading reading = MolfileSGroups::Read(written);
    EXPECT_TRUE(reading.errors.empty());
    expectSameGroups(groups, reading.groups);
}

TEST(MolfileSGroups, OtherSGroupsStayByteForByteAndAreReported)
{
    // Two S-groups of foreign types, declared on one line, with numbers 1 and 2 already taken.
    const std::vector<std::string> superatom = {"M  STY  2   1 SUP   2 SRU", "M  SAL   1  2   1   2",
                                                "M  SMT   1 Et",            "M  SAL   2  1   3",
                                                "M  SMT   2 n"};
    const std::string text = chain(4, superatom, "\r\n");
    const std::vector<MolfileGroup> groups = {group(1, "m", "chain end", RGB(0, 255, 0), {3})};
    const CString written = MolfileSGroups::Write(CString(text), groups, {});
    const std::string& out = written.str();
    // The others' lines as they were, the new S-group numbered after them.
    const size_t end = text.find("M  END");
    // The first line starting with a count of 4 is the counts line; the header before it must be
    // unchanged.
    EXPECT_EQ(text.substr(0, text.find("\r\n  4")), out.substr(0, text.find("\r\n  4")));
    // The + 2 steps over the CR LF, and 12 characters are the first four fields: 4 atoms, 3 bonds,
    // 0, and 3 S-groups, the two old ones and the new one.
    EXPECT_EQ("  4  3  0  3", out.substr(out.find("\r\n  4") + 2, 12));
    EXPECT_EQ(text.substr(text.find("M  STY"), end - text.find("M  STY")),
              out.substr(out.find("M  STY"), end - text.find("M  STY")));
    // Atom index 3 is written as 4, and the added lines end in CR LF like the rest of the text.
    EXPECT_NE(std::string::npos, out.find("M  STY  1   3 DAT\r\nM  SAL   3  1   4\r\n"));

    const MolfileSGroupReading reading = MolfileSGroups::Read(written);
    EXPECT_TRUE(reading.errors.empty());
    expectSameGroups(groups, reading.groups);
    // Foreign S-groups are reported in the order of their declaration, with atoms turned into
    // indices from 0.
    ASSERT_EQ(2u, reading.others.size());
    EXPECT_EQ(1, reading.others[0].index);
    EXPECT_EQ("SUP", reading.others[0].type.str());
    EXPECT_EQ((std::vector<int>{0, 1}), reading.others[0].atoms);
    EXPECT_EQ("SRU", reading.others[1].type.str());
    EXPECT_EQ((std::vector<int>{2}), reading.others[1].atoms);
}

TEST(MolfileSGroups, WritingAgainReplacesTheLibrarysSGroupsOnly)
{
    // One type line that lists a library S-group between two others.
    const std::string text =
        chain(4, {"M  STY  3   1 SUP   2 DAT   3 SRU", "M  SAL   1  1   1", "M  SAL   2  1   2",
                  "M  SDT   2 KELVANE_GROUP                  T", "M  SED   2 1|m|old|#000000", "M  SAL   3  1   3"});
    const std::vector<MolfileGroup> groups = {group(1, "m", "new", RGB(0, 0, 0), {3})};
    const CString written = MolfileSGroups::Write(CString(text), groups, {});
    EXPECT_EQ(std::string::npos, written.str().find("old"));
    // The type line is written anew with its count lowered from 3 to 2. The two that stay keep
    // their numbers 1 and 3, since their other lines refer to them.
    EXPECT_NE(std::string::npos, written.str().find("M  STY  2   1 SUP   3 SRU\n"));
    const MolfileSGroupReading reading = MolfileSGroups::Read(written);
    EXPECT_TRUE(reading.errors.empty());
    expectSameGroups(groups, reading.groups);
    EXPECT_EQ(2u, reading.others.size());
    // Writing the same groups into a text that already has them changes no byte, so repeated
    // saving does not make the text grow.
    EXPECT_EQ(written.str(), MolfileSGroups::Write(written, groups, {}).str());
    // Without groups the library's S-groups go and the counts line follows.
    const std::string cleared = MolfileSGroups::Write(written, {}, {}).str();
    EXPECT_EQ(std::string::npos, cleared.find("KELVANE"));
    // The S-group count falls back to 2, for SUP and SRU alone.
    EXPECT_EQ("  4  3  0  2", cleared.substr(cleared.find("\n  4") + 1, 12));
}

TEST(MolfileSGroups, TextsWithNothingToDoOrNoConnectionTableStayAsTheyAre)
{
    EXPECT_EQ(std::string(kFlatEthanol), MolfileSGroups::Write(kFlatEthanol, {}, {}).str());
    const CString notMolfile("just\ntext\n");
    // Without a connection table there is nowhere to put the group, so the text comes back
    // unchanged and the group is not in it.
    EXPECT_EQ(notMolfile.str(), MolfileSGroups::Write(notMolfile, {group(1, "m", "g", 0, {0})}, {}).str());
    EXPECT_TRUE(MolfileSGroups::Read(notMolfile).groups.empty());
}

TEST(MolfileSGroups, AMissingEndLineIsAddedAndTheLineEndFollowsTheText)
{
    std::string text = chain(2, {}, "\r\n");
    // Cuts the end line, and the two calls below take the CR LF of the last bond. Write must then
    // close that bond line before adding its own, or the M  STY line would run on from it.
    text.erase(text.find("M  END"));
    text.pop_back();  // the last bond line loses its line end too
    text.pop_back();
    const CString written = MolfileSGroups::Write(CString(text), {group(1, "m", "g", 0, {0, 1})}, {});
    const std::string& out = written.str();
    EXPECT_NE(std::string::npos, out.find("  1  2  1  0\r\nM  STY  1   1 DAT\r\n"));
    // Six characters of "M  END" and the CR LF make 8.
    EXPECT_EQ("M  END\r\n", out.substr(out.size() - 8));
    EXPECT_EQ(1u, MolfileSGroups::Read(written).groups.size());
}

TEST(MolfileSGroups, UserNumbersTravelInChunksOfFifteenAtoms)
{
    std::vector<int> numbers;
    for (int i = 0; i < 20; ++i) {
        // Numbers run from 20 down to 1, so no atom's number equals its own position and a reader
        // that returned positions would be noticed.
        numbers.push_back(20 - i);
    }
    const CString written = MolfileSGroups::Write(CString(chain(20)), {}, numbers);
    // Twenty atoms need two S-groups, one for the first 15 atoms and one for the last 5; Read
    // joins them into one list in atom order.
    EXPECT_NE(std::string::npos, written.str().find("M  SED   1 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6\n"));
    EXPECT_NE(std::string::npos, written.str().find("M  SED   2 5 4 3 2 1\n"));
    const MolfileSGroupReading reading = MolfileSGroups::Read(written);
    EXPECT_TRUE(reading.errors.empty());
    EXPECT_EQ(numbers, reading.userNumbers);
}

TEST(MolfileSGroups, BadLinesAreNamedAndTheRestIsRead)
{
    // Together with the declaration of S-group 1, these lines make one complete group that has to
    // survive in each case below.
    const std::string good = "M  SAL   1  1   1";
    const std::string goodData = "M  SED   1 1|m|kept|#010203";
    const std::string field = "M  SDT   1 KELVANE_GROUP";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const Case cases[] = {
        {{"M  STY  2   1 DAT   2 DAT", good, field, goodData, "M  SAL   2  1   9", "M  SDT   2 KELVANE_GROUP",
          "M  SED   2 1|m|lost|#010203"},
         "line 14 (M  SAL): atom 9 is not in the connection table"},
        {{"M  STY  2   1 DAT   2 DAT", good, field, goodData, "M  SAL   2  3   1", "M  SDT   2 KELVANE_GROUP",
          "M  SED   2 1|m|lost|#010203"},
         "line 14 (M  SAL): the atom count does not match the line"},
        {{"M  STY  2   1 DAT   2 DAT", good, field, goodData, "M  SDT   2 KELVANE_GROUP",
          "M  SED   2 1|m|lost"},
         "line 15 (M  SED): the value is not method|method name|group name|#RRGGBB"},
        {{"M  STY  2   1 DAT   2 DAT", good, field, goodData, "M  SDT   2 KELVANE_GROUP",
          "M  SED   2 x|m|lost|#010203"},
         "line 15 (M  SED): the value is not method|method name|group name|#RRGGBB"},
        {{"M  STY  2   1 DAT   2 DAT", good, field, goodData, "M  SDT   2 KELVANE_GROUP",
          "M  SED   2 1|m|lo%2|#010203"},
         "line 15 (M  SED): the value is not method|method name|group name|#RRGGBB"},
        {{"M  STY  1   1 DAT", good, field, goodData, "M  SAL   4  1   1"},
         "line 14 (M  SAL): S-group 4 is not declared by an M  STY line"},
        {{"M  STY  2   1 DAT   1 SUP", good, field, goodData}, "line 10 (M  STY): S-group 1 is declared twice"},
        {{"M  STY  1   1 DAT", "M  STY  3   2 SUP", good, field, goodData},
         "line 11 (M  STY): the entry count does not match the line"},
        {{"M  STY  2   1 DAT   2 DAT", good, field, goodData, "M  SDT   2 KELVANE_GROUP"},
         "line 10 (M  STY): S-group 2 (KELVANE_GROUP) has no M  SED line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const MolfileSGroupReading reading = MolfileSGroups::Read(CString(chain(3, c.lines)));
        // One bad line gives one message, even when the S-group's remaining lines are then of no
        // use.
        ASSERT_EQ(1u, reading.errors.size());
        EXPECT_EQ(c.message, reading.errors[0].str());
        // The S-group with the bad line is dropped whole, so "lost" does not appear even where its
        // own M  SED line is well formed. Where number 1 is declared twice, the first declaration
        // stands.
        ASSERT_EQ(1u, reading.groups.size());
        EXPECT_EQ("kept", reading.groups[0].name.str());
    }
}

TEST(MolfileSGroups, AUserNumberingIsTakenWholeOrNotAtAll)
{
    // The numbers 2 2 1 for three atoms repeat 2 and leave out 3, so not even the usable ones are
    // kept.
    const std::vector<std::string> lines = {"M  STY  1   1 DAT", "M  SAL   1  3   1   2   3",
                                            "M  SDT   1 KELVANE_USER_NUMBERS", "M  SED   1 2 2 1"};
    const MolfileSGroupReading reading = MolfileSGroups::Read(CString(chain(3, lines)));
    EXPECT_TRUE(reading.userNumbers.empty());
    ASSERT_EQ(1u, reading.errors.size());
    EXPECT_EQ("line 13 (M  SED): the user numbers do not give each atom one number of its own",
              reading.errors[0].str());
}

}  // namespace
