// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"

// The records of the SD files that Debian's rdkit-data installs, as a host
// would hand them over, read with the library's SD reader. Shared by the
// tests and the benchmarks.
namespace kelvane {
namespace test {

struct CorpusRecord {
    // The SD file's path below the root, and the record's position in it
    // counted from 0.
    std::string file;
    int index = 0;
    CString text;
};

inline const char* sdCorpusRoot()
{
    return "/usr/share/RDKit";
}

// Every record of every *.sdf below root, files in byte order of their
// paths; empty when root does not exist.
std::vector<CorpusRecord> loadSdCorpus(const std::string& root = sdCorpusRoot());

// (file, record) to the rest of the line, from a table of expectations with
// one record a line: the file, a tab, the record's position, a tab, the rest.
// Lines starting with '#' are comments.
using RecordTable = std::map<std::pair<std::string, int>, std::string>;
RecordTable loadRecordTable(const std::string& path);

}  // namespace test
}  // namespace kelvane
