// SPDX-License-Identifier: BSD-3-Clause
// Drawing a directory's records in several worker processes: the same
// pictures, messages and exit statuses as in one, and stops that end every
// worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/MolfileBuilder.h"
#include "ToolRun.h"

namespace {

// Good records, one that cannot be read, one drawn with a warning and one
// without a name, several times over so that every worker gets some.
std::string mixedRecords(int copies)
{
    // The counts line says V3000, which the tool refuses with a format error.
    const std::string broken = "broken\n  x\n\n  1  0  0  0  0  0            999 V3000\nM  END\n";
    // The atoms are given without coordinates, so they share one point and the tool warns but
    // still draws the record.
    const std::string flat = kelvane::test::molfile({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}});
    const std::string caffeine = readFile("examples/caffeine.mol");
    // Replaces the first line, which holds the molecule's name, with an empty one.
    const std::string unnamed = "\n" + caffeine.substr(caffeine.find('\n') + 1);
    std::string sd;
    for (int i = 0; i < copies; ++i) {
        // The order matters to the tests: in each copy of seven, the second record is broken, the
        // third is caffeine and the fourth is flat. The next copy's broken record is therefore
        // number 9.
        for (const std::string& record : {readFile("examples/ethanol.mol"), broken, caffeine, flat, unnamed,
                                          readFile("examples/cholesterol.mol"), readFile("examples/tempo.mol")}) {
            sd += record + "$$$$\n";
        }
    }
    return sd;
}

// Every file of a directory by name, with its bytes; a PDF's creation time
// taken out.
std::map<std::string, std::string> picturesIn(const std::string& folder)
{
    // Two runs can fall in different seconds, and the pictures are compared byte for byte.
    static const std::regex creation("/CreationDate \\([^)]*\\)");
    std::map<std::string, std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        pictures[entry.path().filename().string()] = std::regex_replace(readFile(entry.path().string()), creation, "");
    }
    return pictures;
}

// The processes the tool has started.
std::vector<pid_t> childrenOf(pid_t pid)
{
    // Linux lists here the children started by the process's main thread. If the file cannot be
    // opened, the result is empty.
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child; list >> child;) {
        children.push_back(child);
    }
    return children;
}

// Polls every 10 ms, up to 1000 times, so it gives up after about ten seconds; the result is that
// of one last check.
bool waitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        usleep(10000);
    }
    return done();
}

size_t picturesCount(const std::string& folder)
{
    std::error_code ignored;
    // With an error code instead of an exception, a folder the tool has not made yet counts as 0.
    // Subdirectories and temporary files count as entries too.
    auto entries = std::filesystem::directory_iterator(folder, ignored);
    return static_cast<size_t>(std::distance(begin(entries), end(entries)));
}

}  // namespace

TEST(DrawJobs, EveryJobCountGivesTheSamePicturesAndMessages)
{
    TempDir dir;
    const std::string sd = mixedRecords(6);
    const std::string plain = dir.Write("mixed.sdf", sd);
    const std::string zipped = dir.Write("mixed.sdf.gz", gzipped(sd, dir.Path("scratch")));
    struct Input {
        std::string name;
        std::string file;
        std::string standardInput;
    };
    const Input inputs[] = {{"plain", plain, ""}, {"stdin", "-", sd}, {"gzip", zipped, ""}};
    for (const Input& input : inputs) {
        for (const char* format : {"svg", "png", "pdf"}) {
            std::vector<ToolResult> results;
            std::vector<std::map<std::string, std::string>> pictures;
            // One job is the reference, results[0] and pictures[0]; eight jobs must match it.
            for (const char* jobs : {"1", "8"}) {
                const std::string out = dir.Path(input.name + "-" + format + "-" + jobs + "/");
                results.push_back(runTool({"draw", input.file, "-o", out, "--format", format, "--jobs", jobs},
                                          input.standardInput));
                pictures.push_back(picturesIn(out));
            }
            const std::string label = input.name + " " + format;
            // Status 1 because the broken records fail although the others are drawn.
            EXPECT_EQ(results[0].status, 1) << label;
            EXPECT_EQ(results[1].status, results[0].status) << label;
            EXPECT_EQ(results[1].out, results[0].out) << label;
            EXPECT_EQ(results[1].err, results[0].err) << label;
            // Six of the seven records in each of the six copies give a picture, 36 in all.
            // Repeated and unnamed records need file names of their own, or the count would fall
            // short.
            EXPECT_EQ(pictures[0].size(), 6u * 6) << label << ": all but the broken records";
            // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of every
            // picture.
            EXPECT_TRUE(pictures[1] == pictures[0]) << label;
        }
    }
    const std::string file = plain;
    const ToolResult one = runTool({"draw", file, "-o", dir.Path("messages/"), "--jobs", "1"});
    // One unbroken piece of text: the messages must come in record order with nothing between
    // them.
    EXPECT_NE(one.err.find(file + ": record 2: Format error in the .mol file, V3000 version is not supported.\n" +
                           file + ": record 4: no 2D coordinates: every atom at one point\n" + file +
                           ": record 9: Format error"),
              std::string::npos)
        << one.err;
}

TEST(DrawJobs, APictureThatCannotBeWrittenStopsTheRest)
{
    TempDir dir;
    // 420 records, of which 360 could give a picture, so the limit of 100 below shows that the run
    // stopped early.
    const std::string file = dir.Write("many.sdf", mixedRecords(60));
    for (const char* jobs : {"1", "8"}) {
        // A directory where the third picture goes.
        const std::string out = dir.Path(std::string("out-") + jobs + "/");
        ASSERT_EQ(mkdir(out.c_str(), 0700), 0);
        // The number in the name counts records, including the unreadable second one, so caffeine
        // is 003.
        const std::string blocked = out + "003-caffeine.png";
        ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
        const ToolResult result = runTool({"draw", file, "-o", out, "--jobs", jobs});
        EXPECT_EQ(result.status, 2) << jobs;
        EXPECT_NE(result.err.find("kelvane draw: cannot write " + blocked + ": Is a directory\n"), std::string::npos)
            << result.err;
        // No more than the pictures in flight when it failed.
        EXPECT_LT(picturesCount(out), 100u) << jobs;
        if (std::string(jobs) == "1") {
            // Record 1 gives a picture, record 2 gives none, and record 3 meets the directory.
            EXPECT_EQ(picturesCount(out), 2u) << "the one picture before it, and the directory";
        }
    }
}

// A stop from outside reaches the workers through the tool: each finishes
// the picture it is on, and none is left running.
TEST(DrawJobs, SignalsEndEveryWorker)
{
    TempDir dir;
    const std::string records = mixedRecords(100);
    for (int number : {SIGINT, SIGTERM}) {
        const std::string out = dir.Path("signal-" + std::to_string(number) + "/");
        RunningTool tool({"draw", "-", "-o", out, "--format", "svg", "--jobs", "4", "-q"});
        tool.WriteInput(records);
        // Waits until the run is well under way, so that the signal meets workers that are busy;
        // 600 pictures would be possible.
        ASSERT_TRUE(waitFor([&] { return picturesCount(out) >= 20; }));
        const std::vector<pid_t> workers = childrenOf(tool.Pid());
        // The workers are direct children of the tool, one for each job. Their ids are taken now
        // because the list is gone once the tool ends.
        EXPECT_EQ(workers.size(), 4u);
        tool.Signal(number);
        // The input stays open: only the stop can end the run.
        const ToolResult result = tool.Finish();
        // The tool must catch the signal and exit by itself, with 130 for SIGINT (2) and 143 for
        // SIGTERM (15).
        EXPECT_EQ(result.killedBy, 0);
        EXPECT_EQ(result.status, 128 + number);
        for (pid_t worker : workers) {
            // A process that has ended but was not waited for still has its /proc entry, so this
            // also requires that the worker was reaped.
            EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(worker))) << "worker " << worker;
        }
        for (const auto& [name, bytes] : picturesIn(out)) {
            EXPECT_NE(name.front(), '.') << "a temporary file left behind";
            // The closing tag shows that the picture being drawn at the stop was finished.
            EXPECT_NE(bytes.find("</svg>"), std::string::npos) << name << " is cut short";
        }
    }
}

TEST(DrawJobs, AWorkerThatDiesIsReported)
{
    TempDir dir;
    const std::string out = dir.Path("pictures/");
    RunningTool tool({"draw", "-", "-o", out, "--format", "svg", "--jobs", "3", "-q"});
    tool.WriteInput(mixedRecords(20));
    ASSERT_TRUE(waitFor([&] { return picturesCount(out) >= 10; }));
    const std::vector<pid_t> workers = childrenOf(tool.Pid());
    ASSERT_EQ(workers.size(), 3u);
    // SIGKILL cannot be caught, so the worker can report nothing itself and the tool has to notice
    // its end.
    kill(workers[1], SIGKILL);
    // More records after the kill, so that there is still work to hand out when one worker is
    // gone.
    tool.WriteInput(mixedRecords(20));
    const ToolResult result = tool.Finish();
    // Status 2, not the 1 that unreadable records alone give.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("kelvane draw: worker process " + std::to_string(workers[1]) +
                              " ended unexpectedly: killed by signal 9 (Killed)\n"),
              std::string::npos)
        << result.err;
    // The two workers that were not killed must be gone as well.
    for (pid_t worker : workers) {
        EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(worker))) << "worker " << worker;
    }
}
