#pragma once

#include <cstdio>
#include <string>

// A file named on the command line, or standard input for "-". Failures are
// results with a readable reason, never exceptions.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens path for reading; false, with Reason() set, when it cannot be
    // opened or is a directory.
    bool Open(const std::string& path);
    // Appends the rest of the file to out; false on a read error or when
    // the file holds more than maxBytes.
    bool ReadAll(std::string& out, size_t maxBytes);

    std::FILE* Handle() const { return m_file; }
    // The name messages use: the path, or "stdin".
    const std::string& Label() const { return m_label; }
    const std::string& Reason() const { return m_reason; }

private:
    std::FILE* m_file = nullptr;
    bool m_owned = false;
    std::string m_label;
    std::string m_reason;
};
