// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ToolRun.h"

namespace {

// Runs the tool with no display of any kind in its environment.
ToolResult runWithoutDisplay(const std::vector<std::string>& arguments)
{
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        // Unset and empty are kept apart, so that a variable that was missing is not put back as
        // an empty one.
        had[i] = value != nullptr;
        saved[i] = value ? value : "";
        unsetenv(names[i]);
    }
    // The variables are cleared in this process, so they must be put back after the run or later
    // tests would see them missing.
    ToolResult result = runTool(arguments);
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        }
    }
    return result;
}

TEST(DialogTool, WithoutADisplayExitsWithUsageStatusNamingDisplayAndPlatform)
{
    for (const char* command : {"groups", "renumber"}) {
        SCOPED_TRACE(command);
        const ToolResult result = runWithoutDisplay({command, "examples/ethanol.mol"});
        // Status 2 with nothing on standard output: the explanation belongs on standard error
        // alone.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("DISPLAY"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("QT_QPA_PLATFORM"), std::string::npos) << result.err;
    }
}

TEST(DialogTool, ListedInTheHelpAndExplainedByItsOwn)
{
    const ToolResult help = runTool({"--help"});
    EXPECT_NE(help.out.find("groups"), std::string::npos);
    EXPECT_NE(help.out.find("renumber"), std::string::npos);
    // Run without a display on purpose: the command's help must come with status 0 where the
    // command itself would give 2.
    const ToolResult groups = runWithoutDisplay({"groups", "--help"});
    EXPECT_EQ(groups.status, 0);
    EXPECT_NE(groups.out.find("--method ID=NAME"), std::string::npos);
}

}  // namespace
