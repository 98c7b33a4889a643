// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

const char kEthanol[] = "examples/ethanol.mol";

std::string manyRecords(int count)
{
    const std::string ethanol = readFile(kEthanol) + "$$$$\n";
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += ethanol;
    }
    return text;
}

// Every line of out is a whole JSON object, and out ends at a line end.
void expectWholeObjects(const std::string& out)
{
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    size_t from = 0;
    for (size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = out.substr(from, end - from);
        ASSERT_TRUE(line.front() == '{' && line.back() == '}') << line;
    }
}

}  // namespace

TEST(ToolOutput, AnUnwritableStandardOutputIsAnError)
{
    const std::vector<std::vector<std::string>> calls = {
        {"--help"},         {"--version"},         {"help", "info"},       {"info", "--help"},
        {"info", kEthanol}, {"compress", kEthanol}, {"decompress", "--help"}, {"draw", "--help"},
    };
    for (const std::vector<std::string>& call : calls) {
        ToolResult result = runToolWritingTo(call, "/dev/full");
        EXPECT_EQ(result.status, 2) << call[0];
        EXPECT_NE(result.err.find("kelvane: cannot write the standard output"), std::string::npos) << result.err;
    }
}

TEST(ToolOutput, InfoStopsEarlyWhenItsOutputFails)
{
    TempDir dir;
    const std::string path = dir.Write("many.sdf", manyRecords(20000));
    ToolResult result = runToolWritingTo({"info", "--json", "-j2", path}, "/dev/full");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "kelvane: cannot write the standard output\n");
}

// A stop while records stream in through a pipe ends the wait for more input
// at once, and leaves whole lines behind.
TEST(ToolOutput, SignalsEndInfoBetweenLines)
{
    for (int number : {SIGINT, SIGTERM}) {
        RunningTool tool({"info", "--json", "-j3", "-"});
        tool.WriteInput(manyRecords(2000));
        ASSERT_TRUE(tool.WaitForOutput(size_t(64) << 10));
        tool.Signal(number);
        // The input stays open: only the stop can end the run.
        ToolResult result = tool.Finish();
        EXPECT_EQ(result.killedBy, 0);
        EXPECT_EQ(result.status, 128 + number);
        expectWholeObjects(result.out);
    }
}

TEST(ToolOutput, SignalsEndInfoOnARegularFileBetweenLines)
{
    TempDir dir;
    const std::string path = dir.Write("many.sdf", manyRecords(200000));
    // One worker takes more than a second over these records and their bond
    // reports, even in a fast build, and the stop is sent once the first
    // ranges are out, well before the end.
    RunningTool tool({"info", "--json", "--bonds", "-j1", path});
    ASSERT_TRUE(tool.WaitForOutput(size_t(256) << 10));
    tool.Signal(SIGTERM);
    ToolResult result = tool.Finish();
    EXPECT_EQ(result.killedBy, 0);
    EXPECT_EQ(result.status, 143);
    expectWholeObjects(result.out);
}
