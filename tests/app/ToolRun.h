// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

// A record whose counts line is V3000: the reader rejects it with a message.
inline constexpr char kV3000Record[] =
    "broken\n"
    "  test\n"
    "\n"
    "  0  0  0     0  0            999 V3000\n"
    "M  END\n";

// The result of running the built kelvane tool once.
struct ToolResult {
    // The exit status, or 128 + the signal that killed it.
    int status = -1;
    // The signal that killed it, 0 when it exited.
    int killedBy = 0;
    std::string out;
    std::string err;
};

// Runs the tool with the given arguments and standard input, capturing
// standard output and standard error through temporary files, so large
// outputs cannot dead-lock the pipes.
ToolResult runTool(const std::vector<std::string>& arguments, const std::string& input = std::string());
// The same with standard output going to outPath (a device such as
// /dev/full, say); out stays empty.
ToolResult runToolWritingTo(const std::vector<std::string>& arguments, const std::string& outPath);

// A file in a fresh temporary directory that is removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of name inside the directory.
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    // Writes bytes to name and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

std::string readFile(const std::string& path);
// text as gzip data, written through the file scratch.
std::string gzipped(const std::string& text, const std::string& scratch);
// Writes bytes to descriptor; a reader that goes away ends the write.
void writeAll(int descriptor, const std::string& bytes);
// Writes bytes into the FIFO at path once a reader opens it; without one
// within ten seconds it gives up, so a tool that never opens it cannot hang
// a test.
void feedFifo(const std::string& path, const std::string& bytes);

// The tool started in the background, its standard input a pipe the test
// writes, its output collected in files, so a test can signal it mid-run.
class RunningTool {
public:
    explicit RunningTool(const std::vector<std::string>& arguments);
    ~RunningTool();
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    void WriteInput(const std::string& bytes);
    // Waits until standard output holds at least bytes (false after 10 s).
    bool WaitForOutput(size_t bytes);
    void Signal(int number);
    // The tool's process id.
    int Pid() const { return m_pid; }
    // Closes the input and waits for the exit; the result.
    ToolResult Finish();

private:
    TempDir m_dir;
    int m_input = -1;
    int m_pid = -1;
};

