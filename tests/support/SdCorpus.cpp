// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/SdCorpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "molecule/SdRecords.h"

namespace kelvane {
namespace test {

namespace {

// Gathers the paths relative to root and sorts them, since directory iteration has no specified
// order and the record order must not depend on it.
std::vector<std::string> sdFilesBelow(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads report failure without throwing: a missing root sets error at
    // construction, so the body never runs and the list stays empty.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".sdf") {
            files.push_back(fs::relative(it->path(), root, error).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<CorpusRecord> loadSdCorpus(const std::string& root)
{
    std::vector<CorpusRecord> records;
    for (const std::string& file : sdFilesBelow(root)) {
        const std::string path = (std::filesystem::path(root) / file).string();
        // Binary mode hands the reader the file's line endings untranslated.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            continue;
        }
        for (const SdRecord& record : SdRecords(in)) {
            // The reader's numbers start at 1, so record 1 gets index 0.
            records.push_back({file, static_cast<int>(record.number - 1), record.text});
        }
    }
    return records;
}

RecordTable loadRecordTable(const std::string& path)
{
    RecordTable table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string file;
        std::string index;
        std::string rest;
        std::getline(fields, file, '\t');
        std::getline(fields, index, '\t');
        // With no tab delimiter, this keeps later tabs: "a.sdf", 3, "x", "y" joined by tabs maps
        // {a.sdf, 3} to "x", tab, "y".
        std::getline(fields, rest);
        // std::stoi throws if the index has no leading number; a repeated key keeps the last
        // line's value.
        table[{file, std::stoi(index)}] = rest;
    }
    return table;
}

}  // namespace test
}  // namespace kelvane
