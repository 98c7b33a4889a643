// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>
#include <string>

#include "molecule/SdRecordReader.h"

class InputFile;

// The records of a file named on the command line, as every command reads
// them. A molfile by name (".mol", also gzip-compressed) is one record, its
// whole text, read as the library reads a molfile; anything else is an SD
// file, cut into records at its "$$$$" lines. Files whose lines end in a
// carriage return alone read as if they ended in line feeds.
class RecordInput {
public:
    // Reads input, which outlives this object, from where it stands.
    explicit RecordInput(InputFile& input);
    ~RecordInput();
    RecordInput(const RecordInput&) = delete;
    RecordInput& operator=(const RecordInput&) = delete;

    // The next record; false at the end or on a read error.
    bool Next(SdRecord& record);
    // True when a read error stopped reading; the input says why.
    bool Failed() const;

    // Whether path names a molfile, whose text is one record.
    static bool IsMolfileName(const std::string& path);
    // Whether the SD file open in input (a regular file) can be read as
    // byte ranges on many threads: its line ends need no change.
    static bool ReadableInRanges(const InputFile& input);

private:
    class LineEnds;

    bool readWhole(SdRecord& record);

    std::unique_ptr<LineEnds> m_lineEnds;
    std::unique_ptr<SdRecordReader> m_reader;
    bool m_whole;
    bool m_wholeDone = false;
    bool m_failed = false;
};
