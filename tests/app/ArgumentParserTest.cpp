// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ArgumentParser.h"

namespace {

// Checks how ArgumentParser sorts command-line words into flags, option values and operands, and
// which error text it leaves when it refuses them. The helper registers one flag, one
// single-valued and one repeatable option before parsing, so a test hands it a fresh parser.
// ParsePositive is static and is tested without one.
bool parse(ArgumentParser& parser, std::vector<std::string> words)
{
    parser.AddFlag("--json");
    parser.AddOption("--jobs", "-j");
    parser.AddRepeatableOption("--method", "-m");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The words hold no program name: the first test expects its first word, a.sdf, back as an
    // operand.
    return parser.Parse(static_cast<int>(argv.size()), argv.data(), 0);
}

}  // namespace

TEST(ArgumentParser, SeparatesOptionsValuesAndOperands)
{
    ArgumentParser parser;
    // Only the first = splits, so --method=2=B gives 2=B; after -- the second --json is an
    // operand.
    ASSERT_TRUE(parse(parser, {"a.sdf", "--json", "-m", "1=A", "-", "--jobs=5", "--method=2=B", "--", "--json"}));
    EXPECT_TRUE(parser.Has("--json"));
    EXPECT_EQ(parser.Value("--jobs"), "5");
    EXPECT_EQ(parser.Values("--method"), (std::vector<std::string>{"1=A", "2=B"}));
    EXPECT_TRUE(parser.Values("--output").empty());
    EXPECT_EQ(parser.Operands(), (std::vector<std::string>{"a.sdf", "-", "--json"}));
}

TEST(ArgumentParser, EverySpellingOfAValue)
{
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"-j4"}, {"-j", "4"}, {"--jobs=4"}, {"--jobs", "4"}}) {
        ArgumentParser parser;
        ASSERT_TRUE(parse(parser, words)) << words[0];
        EXPECT_EQ(parser.Value("--jobs"), "4") << words[0];
    }
}

TEST(ArgumentParser, RejectsWhatItDoesNotKnow)
{
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // A repeated option is named as the later word spells it: -j4 after --jobs 3 reports '-j'.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--jobs"}, "option '--jobs' needs a value"},
        {{"--json=1"}, "option '--json' takes no value"},
        {{"-x4"}, "unknown option '-x4'"},
        // A second value of a single-valued option, in any spelling.
        {{"-j", "3", "--jobs=5"}, "option '--jobs' given more than once"},
        {{"--jobs", "3", "-j4"}, "option '-j' given more than once"},
    };
    for (const Case& c : cases) {
        ArgumentParser parser;
        EXPECT_FALSE(parse(parser, c.words));
        EXPECT_EQ(parser.Error(), c.error);
    }
}

TEST(ArgumentParser, PositiveNumbersOnly)
{
    long value = 0;
    EXPECT_TRUE(ArgumentParser::ParsePositive("12", 100, value));
    EXPECT_EQ(value, 12);
    // 101 is one past the limit given, and the last number does not fit a 64-bit long.
    for (const char* bad : {"0", "-1", "101", "1x", "", " 3", "99999999999999999999"}) {
        EXPECT_FALSE(ArgumentParser::ParsePositive(bad, 100, value)) << bad;
    }
}
