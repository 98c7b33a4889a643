// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InteractiveOptions.h"

namespace {

// The words hold no program name: the first one is already an argument, so parsing starts at index
// 0. They are taken by value because Parse gets writable char pointers, and these must point into
// strings that live until the call returns.
bool parse(std::vector<std::string> words, InteractiveOptions& options, std::string& error,
           bool takesMethods = true)
{
    // The pointers stay valid only while words is neither resized nor changed. Unlike the argv of
    // main, this array has no null pointer after the last entry, so the count passed along is the
    // only limit.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return options.Parse(static_cast<int>(argv.size()), argv.data(), 0, takesMethods, error);
}

// Turns the methods into pairs, which EXPECT_EQ can compare and print as one list, so a wrong
// order fails as well as a wrong ID or name.
std::vector<std::pair<int, std::string>> methods(const InteractiveOptions& options)
{
    std::vector<std::pair<int, std::string>> result;
    for (const InteractiveOptions::Method& method : options.methods) {
        result.emplace_back(method.id, method.name);
    }
    return result;
}

TEST(InteractiveOptions, MethodsInTheOrderGivenOrTwoByDefault)
{
    InteractiveOptions given;
    std::string error;
    // Covers the three spellings of the option. The ID ends at the first equals sign of the value,
    // so "-2=x=y" gives ID -2 and name "x=y"; in "--method=9=Toxicity" the first sign ends the
    // option name and the second splits 9 from its name.
    ASSERT_TRUE(parse({"a.sdf", "--method", "7=pKa sites", "-m", "-2=x=y", "--method=9=Toxicity", "--record", "3",
                       "--json"},
                      given, error))
        << error;
    EXPECT_EQ(methods(given), (std::vector<std::pair<int, std::string>>{{7, "pKa sites"}, {-2, "x=y"}, {9, "Toxicity"}}));
    EXPECT_EQ(given.file, "a.sdf");
    EXPECT_EQ(given.record, 3);
    EXPECT_TRUE(given.json);

    InteractiveOptions plain;
    ASSERT_TRUE(parse({"a.mol"}, plain, error));
    EXPECT_EQ(methods(plain), (std::vector<std::pair<int, std::string>>{{1, "Method 1"}, {2, "Method 2"}}));
    EXPECT_EQ(plain.record, 1);
    EXPECT_FALSE(plain.json);
}

TEST(InteractiveOptions, UsageErrorsSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> words;
        bool takesMethods;
        std::string error;
    };
    // ID -1 is refused although other negative IDs such as -2 are accepted, and 99999999999 is
    // refused because it does not fit a 32-bit int. With takesMethods false, --method is reported
    // like any unknown option.
    const Case cases[] = {
        {{}, true, "expects exactly one FILE"},
        {{"a.mol", "b.mol"}, true, "expects exactly one FILE"},
        {{"a.mol", "--record", "0"}, true, "--record needs a number from 1 on"},
        {{"a.mol", "--method", "x=A"}, true, "--method needs ID=NAME with a whole number ID, not 'x=A'"},
        {{"a.mol", "--method", "5"}, true, "--method needs ID=NAME with a whole number ID, not '5'"},
        {{"a.mol", "--method", "99999999999=A"}, true, "--method needs ID=NAME with a whole number ID, not '99999999999=A'"},
        {{"a.mol", "--method", "3="}, true, "--method 3= has no name"},
        {{"a.mol", "--method", "-1=None"}, true, "--method ID -1 means no method; choose another"},
        {{"a.mol", "-m", "4=A", "-m", "4=B"}, true, "--method 4 given twice"},
        {{"a.mol", "--method", "4=A"}, false, "unknown option '--method'"},
        {{"a.mol", "--style", "fancy"}, false, "--style needs modern or classic, not 'fancy'"},
        {{"a.mol", "--color", "--no-color"}, true, "--color and --no-color: give one of them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        // Fresh for each case, so that no method ID or message from an earlier case can affect
        // this one.
        InteractiveOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, options, error, c.takesMethods));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InteractiveOptions, TheModernStyleUnlessTold)
{
    struct Case {
        std::vector<std::string> words;
        DrawingStyle style;
    };
    // --color only confirms the default, hence the same style as for no option at all; --no-color
    // keeps the modern style but passes false to it.
    const Case cases[] = {
        {{"a.mol"}, DrawingStyle::Modern()},
        {{"a.mol", "--no-color"}, DrawingStyle::Modern(false)},
        {{"a.mol", "--style", "modern", "--color"}, DrawingStyle::Modern()},
        {{"a.mol", "--style=classic"}, DrawingStyle::Classic()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        InteractiveOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.words, options, error, false)) << error;
        EXPECT_TRUE(options.style == c.style);
    }
}

TEST(InteractiveOptions, HelpNeedsNoFile)
{
    InteractiveOptions options;
    std::string error;
    // The same call with no words at all fails for want of a FILE, so --help has to lift that
    // demand.
    ASSERT_TRUE(parse({"--help"}, options, error));
    EXPECT_TRUE(options.help);
}

}  // namespace
