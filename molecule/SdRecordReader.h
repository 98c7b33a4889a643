// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "molecule/ByteSource.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// One record of an SD file: the text before its "$$$$" line, lines and
// their line ends as they were, ready for CMolecule::ParseLines.
struct KELVANE_API SdRecord {
    // Counted from 1 within what the reader reads.
    long number = 0;
    CString text;
    // True when the record ran past the size limit; text then holds only
    // its beginning.
    bool oversized = false;
    // True when a "$$$$" line ended the record: it came from an SD file.
    // The single record of a molfile, and text after a file's last "$$$$"
    // line, end without one.
    bool terminated = false;

    // Line 1 of text, its line end and trailing CRs removed; empty when
    // the first line is.
    CString Name() const;
    // How many bytes of text a molecule reads: of a record of an SD file
    // (terminated, or not the first) its connection table, through the first
    // line after the header that starts with "M  END", since the data items
    // after it are no molfile text; of a molfile its whole text.
    size_t MolfileBytes() const;
};

// Where a reader starts and stops within a file, so that readers of ranges
// that meet end to end give every record of the file exactly once.
struct SdRange {
    // The source starts mid-file: the records begin after the first "$$$$"
    // line that starts in the range.
    bool skipFirst = false;
    // The source's first byte begins a line (the byte before it is '\n').
    bool atLineStart = true;
    // The last record is the one whose "$$$$" line starts at or after this
    // many bytes into the source.
    uint64_t length = UINT64_MAX;
};

// Streams the records of an SD file (or the single record of a molfile)
// one at a time, so memory stays flat whatever the file's size. A record
// ends at a line reading "$$$$" (trailing blanks and a CR allowed); text
// after the last such line is a record only when it holds more than white
// space. A UTF-8 byte-order mark at the start of the source is no part of
// the first record.
class KELVANE_API SdRecordReader {
public:
    // Records longer than this keep only their beginning.
    static constexpr size_t kMaxRecordBytes = size_t(16) << 20;

    // Reads source, which outlives the reader, from its start to its end,
    // or only the records of range.
    explicit SdRecordReader(ByteSource& source, const SdRange& range = SdRange());
    // The same in buffer, bufferBytes long, which outlives the reader: a
    // caller that reads range after range keeps one buffer for all. A
    // "$$$$" line is told by its first bufferBytes bytes.
    SdRecordReader(ByteSource& source, const SdRange& range, char* buffer, size_t bufferBytes);

    // The next record into record; false at the end.
    bool Next(SdRecord& record);
    // True when an input error stopped reading; the source says why.
    bool Failed() const { return m_failed; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Steps over a byte-order mark at the source's start.
    void skipByteOrderMark();
    // Reads through the next "$$$$" line, into record or, without one,
    // skipping; false at the end of the input, and when skipping finds no
    // such line before the range's end.
    bool advance(SdRecord* record);
    // Where the next line that begins with "$$$$" starts in the buffer, or kNone.
    size_t findCandidate() const;
    void take(SdRecord* record, size_t end);
    void refill();
    // How far into the source the buffer's byte at index lies.
    uint64_t offsetOf(size_t index) const { return m_bufferOffset + index; }

    ByteSource& m_source;
    SdRange m_range;
    std::unique_ptr<char[]> m_ownBuffer;
    char* m_buffer;
    size_t m_bufferBytes;
    size_t m_begin = 0;
    size_t m_end = 0;
    uint64_t m_bufferOffset = 0;
    // True when the byte at m_begin starts a line.
    bool m_atLineStart;
    bool m_skipping;
    bool m_finished = false;
    long m_count = 0;
    bool m_eof = false;
    bool m_failed = false;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::SdRecord;
using kelvane::SdRange;
using kelvane::SdRecordReader;
#endif
