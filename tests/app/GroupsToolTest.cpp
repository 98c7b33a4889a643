// SPDX-License-Identifier: BSD-3-Clause
// kelvane groups --auto: the finder's groups of every record, and the
// records written with them as S-groups; info --json reporting them back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

// Runs groups --auto over the example molecules and checks the JSON, the plain text and the
// annotated SD file it produces. The larger tests build their input with examplesSd, where one
// record in seven cannot be read, so status 1 is the expected result there. methodsOf cuts the
// group part out of JSON lines, which lets output from different files and commands be compared.
const char kEthanol[] = "examples/ethanol.mol";

// Compared byte for byte, and it repeats the input path as given, so it has to change together
// with kEthanol.
const char kEthanolGroups[] =
    "{\"file\":\"examples/ethanol.mol\",\"record\":1,\"name\":\"ethanol\",\"methods\":[{\"id\":1,"
    "\"name\":\"Functional groups\",\"groups\":[{\"name\":\"alcohol\",\"atoms\":[3]}]}]}\n";

// The examples as one SD file, the V3000 record among them, many times over.
std::string examplesSd(int times)
{
    std::string one;
    for (const char* name : {"caffeine", "cholesterol", "ethanol", "glycine-zwitterion", "nitrobenzene", "tempo"}) {
        one += readFile(std::string("examples/") + name + ".mol") + "$$$$\n";
    }
    // One round is six readable records and this unreadable one, so the failures fall on records
    // 7, 14 and so on.
    one += std::string(kV3000Record) + "$$$$\n";
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += one;
    }
    return all;
}

// The value of "methods" in each JSON line, in order.
std::vector<std::string> methodsOf(const std::string& jsonLines)
{
    std::vector<std::string> methods;
    for (size_t at = jsonLines.find("\"methods\":"); at != std::string::npos;
         at = jsonLines.find("\"methods\":", at + 1)) {
        // The text is cut at the first "]}]", where the atom list, the last group and the group
        // list close. Groups before the last end in "]}," and do not stop it. Only the first
        // method of a line is kept, which is enough for the single one that --auto reports.
        methods.push_back(jsonLines.substr(at, jsonLines.find("]}]", at) - at));
    }
    return methods;
}

TEST(GroupsTool, AutoReportsEachRecordsGroupsAsOneMethod)
{
    const ToolResult json = runTool({"groups", "--auto", "--json", kEthanol});
    EXPECT_EQ(0, json.status) << json.err;
    EXPECT_EQ(kEthanolGroups, json.out);
    EXPECT_EQ("", json.err);

    const ToolResult plain = runTool({"groups", "--auto", kEthanol});
    EXPECT_EQ(0, plain.status);
    EXPECT_EQ("examples/ethanol.mol, record 1: ethanol\nmethod 1: Functional groups\n  alcohol: atoms 3\n\n",
              plain.out);
}

TEST(GroupsTool, AutoGivesTheSameOutputInInputOrderAtAnyJobs)
{
    TempDir dir;
    const std::string file = dir.Write("examples.sdf", examplesSd(40));
    const ToolResult one = runTool({"groups", "--auto", "--json", "--jobs", "1", file});
    // Forty of the 280 records fail, hence status 1 although the rest are reported.
    EXPECT_EQ(1, one.status);
    for (const char* jobs : {"3", "8"}) {
        SCOPED_TRACE(jobs);
        const ToolResult many = runTool({"groups", "--auto", "--json", "--jobs", jobs, file});
        EXPECT_EQ(1, many.status);
        EXPECT_EQ(one.out, many.out);
        EXPECT_EQ(one.err, many.err);
    }
    // Piped in, read as a stream.
    const ToolResult piped = runTool({"groups", "--auto", "--json", "--jobs", "4", "-"}, examplesSd(40));
    // Only the groups are compared, because lines from standard input cannot carry the path of the
    // file.
    EXPECT_EQ(methodsOf(one.out), methodsOf(piped.out));
    // Record 280 = 40 * 7 is the last one and unreadable: it still gets a line, with errors in
    // place of results.
    EXPECT_NE(std::string::npos, one.out.find("\"record\":280,\"name\":\"broken\",\"errors\":"));
}

TEST(GroupsTool, OutputWritesEveryRecordWithItsGroupsForInfoToReportBack)
{
    TempDir dir;
    const std::string file = dir.Write("examples.sdf", examplesSd(2));
    const std::string annotated = dir.Path("annotated.sdf");
    const ToolResult run = runTool({"groups", "--auto", "-o", annotated, "--jobs", "2", file});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_NE(std::string::npos, run.err.find("record 7: Format error in the .mol file, V3000"));

    const std::string written = readFile(annotated);
    // The record that could not be read passes through as it came.
    EXPECT_NE(std::string::npos, written.find(std::string(kV3000Record) + "$$$$\n"));
    const ToolResult groups = runTool({"groups", "--auto", "--json", file});
    const ToolResult info = runTool({"info", "--json", annotated});
    const ToolResult before = runTool({"info", "--json", file});
    // Two rounds hold 2 * 6 = 12 readable records. Fixing the count first keeps the comparison
    // after it from passing on two empty lists.
    ASSERT_EQ(methodsOf(groups.out).size(), 12u);
    EXPECT_EQ(methodsOf(groups.out), methodsOf(info.out));
    // S-groups already reported as methods are not counted again, so the count is 0.
    EXPECT_NE(std::string::npos, info.out.find("]}]}],\"sgroups\":0}"));
    // The chemistry reads as before.
    const size_t chemistry = before.out.find("\"num_atoms\"");
    // The stretch from the atom count to the charge of the first record is compared. Each output
    // is searched for its own start, since the file paths before it differ.
    const size_t length = before.out.find("\"charge\":0", chemistry) - chemistry;
    EXPECT_EQ(before.out.substr(chemistry, length), info.out.substr(info.out.find("\"num_atoms\""), length));
}

TEST(GroupsTool, InfoCountsOtherSGroupsAndReportsNoMethodsForThem)
{
    std::string record = readFile(kEthanol);
    // Declares two S-groups, one SUP and one SRU, and gives the first atoms 1 and 2 and a label.
    // The lines go in before "M  END", which closes the properties.
    record.insert(record.find("M  END"), "M  STY  2   1 SUP   2 SRU\nM  SAL   1  2   1   2\nM  SMT   1 Et\n");
    TempDir dir;
    const ToolResult info = runTool({"info", "--json", dir.Write("sup.mol", record)});
    EXPECT_EQ(0, info.status) << info.err;
    EXPECT_NE(std::string::npos, info.out.find("\"charge\":0,\"sgroups\":2}\n"));
    EXPECT_EQ(std::string::npos, info.out.find("methods"));
}

TEST(GroupsTool, AutoFollowsInfosErrorAndExitRules)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"groups", "--auto"}, 2, "kelvane groups: no FILE given\n"},
        {{"groups", "--auto", "--jobs", "0", kEthanol}, 2, "kelvane groups: --jobs needs a number from 1 to 1024\n"},
        {{"groups", "--auto", "missing.mol"}, 2, "kelvane groups: cannot open missing.mol"},
        {{"groups", "--auto", "-o", "/nonexistent/out.sdf", kEthanol}, 2, "kelvane groups: cannot write /nonexistent/out.sdf"},
        {{"groups", "--auto", "--bogus", kEthanol}, 2, "kelvane groups:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ToolResult result = runTool(c.arguments);
        EXPECT_EQ(c.status, result.status);
        // Finding the text at position 0 means the error starts with it, so a case may give just
        // the beginning.
        EXPECT_EQ(0u, result.err.find(c.err)) << result.err;
    }
    TempDir dir;
    const ToolResult empty = runTool({"groups", "--auto", dir.Write("empty.sdf", "")});
    // A file without records is a failure of the input, status 1, unlike the file above that
    // cannot be opened, which gives 2.
    EXPECT_EQ(1, empty.status);
    const ToolResult help = runTool({"groups", "--auto", "--help"});
    // Help is answered even though no FILE is given, which otherwise ends in status 2.
    EXPECT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--output OUT"));
}

}  // namespace
