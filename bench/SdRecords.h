#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CString.h"

// The records of the SD files that Debian's rdkit-data installs, as a host
// would hand them over: each record's text up to its "$$$$" line. Shared by
// the benchmarks and the corpus test.
namespace kelvane {

struct SdRecord {
    // The SD file's path below the root, and the record's position in it.
    std::string file;
    int index = 0;
    CString text;
};

inline const char* sdRecordRoot()
{
    return "/usr/share/RDKit";
}

// Splits one SD file's text at its "$$$$" lines; a last record without one
// still counts when it has any text.
inline void splitSdRecords(const std::string& file, const std::string& text, std::vector<SdRecord>& records)
{
    size_t begin = 0;
    int index = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(pos, 4, "$$$$") == 0) {
            records.push_back({file, index++, CString(text.data() + begin, static_cast<int>(pos - begin))});
            begin = end;
        }
        pos = end;
    }
    if (begin < text.size()) {
        records.push_back({file, index, CString(text.data() + begin, static_cast<int>(text.size() - begin))});
    }
}

// Every record of every *.sdf below root, files in byte order of their
// paths; empty when root does not exist.
inline std::vector<SdRecord> loadSdRecords(const std::string& root = sdRecordRoot())
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".sdf") {
            files.push_back(fs::relative(it->path(), root, error).string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<SdRecord> records;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(root) / file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        splitSdRecords(file, text, records);
    }
    return records;
}

}  // namespace kelvane
