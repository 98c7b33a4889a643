// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <bzlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CString.h"
#include "storage/CompressedString.h"

// Supplies the storage tests with reference encodings, input texts, files and a way to run the
// bzip2 tool. bzip2Stream followed by armour builds the stored form without the library's encoder,
// and unarmour leads back to the stream, so either side can be checked against an independent
// result. TempDir gives files a place that lasts as long as the object, and runBzip2 works on such
// paths. POSIX leaves the declaration of environ to the program; runBzip2 passes it on to the
// child.
extern char** environ;

namespace storage_test {

using Bytes = std::string;

inline CString textOf(const CompressedString& storage)
{
    // INT_MAX as the length asks for everything from position 0 without finding out the size
    // first.
    CString text;
    storage.CopyFragment(text, 0, INT_MAX);
    return text;
}

inline CString toCString(const Bytes& bytes)
{
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

// The stream bare libbz2 makes with the stored form's parameters.
inline Bytes bzip2Stream(const Bytes& plain)
{
    // Leaves room for data that grows when compressed: bzlib asks for 1% plus 600 bytes, and this
    // gives 2% plus 1024, so 10000 bytes get 11224 and empty input still gets 1024.
    std::vector<char> out(plain.size() + plain.size() / 50 + 1024);
    // Goes in as the capacity of out and comes back as the number of bytes written.
    unsigned int length = static_cast<unsigned int>(out.size());
    // The arguments 1, 0, 0 mean 100k blocks, no diagnostics and the default work factor. bzlib
    // takes a non-const source but does not write to it, hence the cast.
    const int result = BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(plain.data()),
                                                static_cast<unsigned int>(plain.size()), 1, 0, 0);
    EXPECT_EQ(result, BZ_OK);
    return Bytes(out.data(), length);
}

// The stored form written out from its definition, independent of the
// library's encoder: pad with 1 to 3 zero bytes, then six bits a character.
inline Bytes armour(Bytes stream)
{
    // A stream that already fills its groups still gets three zeros: 6 bytes become 9, 7 become 9
    // and 8 become 9. The loop can then read three bytes at a time without a bounds check.
    stream.append(3 - stream.size() % 3, '\0');
    Bytes text;
    for (size_t i = 0; i < stream.size(); i += 3) {
        // Going through unsigned char keeps bytes from 128 up from turning negative and spoiling
        // the shifts.
        const unsigned x = static_cast<unsigned char>(stream[i]);
        const unsigned y = static_cast<unsigned char>(stream[i + 1]);
        const unsigned z = static_cast<unsigned char>(stream[i + 2]);
        // Each character is 48 plus a six-bit value, so it lies between '0' and 'o'. The bytes
        // "BZh" (66, 90, 104) split into 16, 37, 41 and 40 and become "@UYX".
        text += static_cast<char>(48 + (x >> 2));
        text += static_cast<char>(48 + (((x & 3) << 4) | (y >> 4)));
        text += static_cast<char>(48 + (((y & 15) << 2) | (z >> 6)));
        text += static_cast<char>(48 + (z & 63));
    }
    return text;
}

// The inverse, for whole groups.
inline Bytes unarmour(const Bytes& text)
{
    Bytes bytes;
    // One to three characters left over at the end are dropped, and the padding armour added stays
    // in the result.
    for (size_t i = 0; i + 4 <= text.size(); i += 4) {
        const unsigned p = static_cast<unsigned char>(text[i] - 48), q = static_cast<unsigned char>(text[i + 1] - 48);
        const unsigned r = static_cast<unsigned char>(text[i + 2] - 48), s = static_cast<unsigned char>(text[i + 3] - 48);
        bytes += static_cast<char>((p << 2) | (q >> 4));
        // The cast keeps the low eight bits, which discards the bits of q already used in the byte
        // before: q = 37 and r = 41 give 592 | 10 = 602, and the low byte is 90, 'Z'.
        bytes += static_cast<char>((q << 4) | (r >> 2));
        bytes += static_cast<char>((r << 6) | s);
    }
    return bytes;
}

inline Bytes readFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes can be read back as
    // soon as the function returns.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The molfiles in examples/, sorted by name.
inline std::vector<std::filesystem::path> exampleMolfiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(KELVANE_SOURCE_DIR) / "examples";
    // With an error code, a missing directory gives an end iterator instead of an exception, and
    // the list stays empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".mol") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A directory of the test's own, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-storage-XXXXXX").string();
        // mkdtemp replaces the X characters inside pattern and creates the directory. If it fails,
        // m_path stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~TempDir()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, error);
        }
    }
    // A copy would remove the same directory a second time, while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Runs the stock bzip2 tool with one fixed option on input, its standard
// output into output (no shell); gives the exit status, -1 when it did not run.
inline int runBzip2(const char* option, const std::filesystem::path& input, const std::filesystem::path& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable char pointers, so the arguments are copied into strings that outlive the
    // spawn call.
    std::string tool = "bzip2", flag = option, path = input.string();
    char* argv[] = {tool.data(), flag.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "bzip2", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: pid is only meaningful after a successful spawn, and status only after
    // waitpid has returned that child. A child ended by a signal also gives -1.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A V2000 molfile of benzene, small enough to read at a glance.
inline const char* benzeneMolfile()
{
    // The sixth ring atom is a nitrogen with charge +1, given both by code 3 in its atom line and
    // by the M  CHG line, so comparisons also meet a nonzero charge.
    return "benzene\n"
           "  Kelvane\n"
           "\n"
           "  6  6  0  0  0  0  0  0  0  0999 V2000\n"
           "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    0.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "   -1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    0.0000   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    1.2990   -0.7500    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0\n"
           "  1  2  2  0  0  0  0\n"
           "  2  3  1  0  0  0  0\n"
           "  3  4  2  0  0  0  0\n"
           "  4  5  1  0  0  0  0\n"
           "  5  6  2  0  0  0  0\n"
           "  6  1  1  0  0  0  0\n"
           "M  CHG  1   6   1\n"
           "M  END\n";
}

// About size bytes of atom and bond lines in molfile layout, varied enough
// that bzip2 has real work to do.
inline Bytes molfileLikeText(size_t size)
{
    Bytes text = "large\n  Kelvane\n\n999999  0  0  0  0  0  0  0  0999 V2000\n";
    static const char* const symbols[] = {"C ", "N ", "O ", "S ", "Cl", "Br", "P ", "F "};
    // The fixed seed makes equal sizes give equal text; the unsigned arithmetic below wraps by
    // definition.
    unsigned state = 12345;
    char line[96];
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        // The remainder maps to coordinates from -100.000 to 99.999. The first state, 3554416254,
        // leaves 16254 and so x = -83.7460, and its higher bits pick symbol 5, "Br".
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %s  0  0  0  0  0  0  0  0  0  0  0  0\n",
                      (state % 200000) / 1000.0 - 100.0, ((state >> 8) % 200000) / 1000.0 - 100.0, 0.0,
                      symbols[(state >> 20) % 8]);
        text += line;
    }
    // The loop ends at or past size, so this trims to the exact length, possibly in the middle of
    // a line, or of the header when size is small.
    text.resize(size);
    return text;
}

}  // namespace storage_test
