// SPDX-License-Identifier: BSD-3-Clause
#include "ToolRun.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

// Starts the built tool as a child process and gathers its exit status, standard output and
// standard error for the tests. A one-shot run reads its input from a file and writes to files, so
// nothing has to be pumped while the tool works. The background form keeps a pipe open as input,
// so a test can write, wait for output and signal before it finishes the run. Both spawn through
// one helper, which also destroys the file actions passed to it, and both reap the child through
// one wait that fills a ToolResult.
extern char** environ;

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-test-XXXXXX").string();
    m_path = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

pid_t spawnTool(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions)
{
    // argv points into these strings, so words must not change or go away before the spawn.
    std::vector<std::string> words{KELVANE_TOOL_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The tests ignore SIGPIPE to survive a tool that stops reading; the
    // tool itself starts with the default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawn reports an error by its return value and may leave pid undefined, so a failure
    // is set to -1, which waitForExit takes as no child.
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void waitForExit(pid_t pid, ToolResult& result)
{
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return;
    }
    // A tool that handles SIGTERM and exits with 143 and one killed by it (128 + 15) get the same
    // status; killedBy, 0 or 15, tells them apart.
    result.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + result.killedBy;
}

ToolResult run(const std::vector<std::string>& arguments, const std::string& input, const std::string& outPath)
{
    TempDir dir;
    const std::string inPath = dir.Write("stdin", input);
    const std::string capturedOut = dir.Path("stdout");
    const std::string errPath = dir.Path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.empty() ? capturedOut.c_str() : outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ToolResult result;
    waitForExit(spawnTool(arguments, actions), result);
    result.out = outPath.empty() ? readFile(capturedOut) : std::string();
    result.err = readFile(errPath);
    return result;
}

}  // namespace

ToolResult runTool(const std::vector<std::string>& arguments, const std::string& input)
{
    return run(arguments, input, std::string());
}

ToolResult runToolWritingTo(const std::vector<std::string>& arguments, const std::string& outPath)
{
    return run(arguments, std::string(), outPath);
}

void writeAll(int descriptor, const std::string& bytes)
{
    // Changes the whole test process: with SIGPIPE ignored, a write to a closed pipe fails and
    // ends the loop instead of killing the tests.
    std::signal(SIGPIPE, SIG_IGN);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            return;
        }
        done += static_cast<size_t>(wrote);
    }
}

void feedFifo(const std::string& path, const std::string& bytes)
{
    int descriptor = -1;
    for (int i = 0; i < 1000 && descriptor < 0; ++i) {
        // In non-blocking mode, opening a FIFO for writing fails until it has a reader, so each
        // failure waits 10 ms; 1000 tries make the ten seconds.
        descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            usleep(10000);
        }
    }
    if (descriptor < 0) {
        return;
    }
    // Back to blocking writes: otherwise a full FIFO would make write fail and writeAll would stop
    // part way.
    fcntl(descriptor, F_SETFL, 0);
    writeAll(descriptor, bytes);
    close(descriptor);
}

RunningTool::RunningTool(const std::vector<std::string>& arguments)
{
    int fds[2];
    // Close-on-exec keeps the write end out of the tool; if the tool held one itself, its input
    // would never end. The copy made on descriptor 0 stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_dir.Path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, m_dir.Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    m_pid = spawnTool(arguments, actions);
    close(fds[0]);
    m_input = fds[1];
}

RunningTool::~RunningTool()
{
    if (m_input >= 0) {
        close(m_input);
    }
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        ToolResult ignored;
        waitForExit(m_pid, ignored);
    }
}

void RunningTool::WriteInput(const std::string& bytes)
{
    writeAll(m_input, bytes);
}

bool RunningTool::WaitForOutput(size_t bytes)
{
    // The size, not the text: a slow reader (a sanitizer build) that reads
    // the whole file would chase a fast writer to its end.
    const std::string out = m_dir.Path("stdout");
    for (int i = 0; i < 1000; ++i) {
        struct stat written;
        if (stat(out.c_str(), &written) == 0 && static_cast<size_t>(written.st_size) >= bytes) {
            return true;
        }
        usleep(10000);
    }
    return false;
}

void RunningTool::Signal(int number)
{
    kill(m_pid, number);
}

ToolResult RunningTool::Finish()
{
    // Must come before the wait: a tool that reads to the end of its input would not exit while
    // the pipe is open.
    close(m_input);
    m_input = -1;
    ToolResult result;
    waitForExit(m_pid, result);
    // The child is reaped, so the destructor must not kill or wait for this id again.
    m_pid = -1;
    result.out = readFile(m_dir.Path("stdout"));
    result.err = readFile(m_dir.Path("stderr"));
    return result;
}

std::string gzipped(const std::string& text, const std::string& scratch)
{
    gzFile file = gzopen(scratch.c_str(), "wb");
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    // Closing writes out the rest of the data and the trailer, so the file is whole only after it.
    gzclose(file);
    return readFile(scratch);
}
