#pragma once

#include <string>
#include <vector>

// The result of running the built kelvane tool once.
struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with the given arguments and standard input, capturing
// standard output and standard error through temporary files, so large
// outputs cannot dead-lock the pipes.
ToolResult runTool(const std::vector<std::string>& arguments, const std::string& input = std::string());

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
