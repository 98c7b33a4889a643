#pragma once

#include <cstdio>
#include <memory>
#include <string>

// One record of an SD file: the text before its "$$$$" line, lines and
// their line ends as they were.
struct SdRecord {
    // Counted from 1 within the file.
    long number = 0;
    std::string text;
    // True when the record ran past the size limit; text then holds only
    // its beginning.
    bool oversized = false;
};

// Streams the records of an SD file (or the single record of a molfile)
// one at a time, so memory stays flat whatever the file's size. A record
// ends at a line reading "$$$$" (trailing blanks and a CR allowed); text
// after the last such line is a record only when it holds more than white
// space.
class SdRecordReader {
public:
    // Records longer than this keep only their beginning.
    static constexpr size_t kMaxRecordBytes = size_t(16) << 20;

    // Reads from file's descriptor, which the caller keeps open while
    // reading and does not read through stdio meanwhile.
    explicit SdRecordReader(std::FILE* file);

    // The next record into record; false at the end of the file.
    bool Next(SdRecord& record);
    // The errno of the input error that stopped reading; 0 at a clean end.
    int ErrorNumber() const { return m_errorNumber; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Where the next line that begins with "$$$$" starts in the buffer, or kNone.
    size_t findCandidate() const;
    void take(SdRecord& record, size_t end);
    void refill();

    std::FILE* m_file;
    std::unique_ptr<char[]> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    // True when the byte at m_begin starts a line.
    bool m_atLineStart = true;
    long m_count = 0;
    bool m_eof = false;
    int m_errorNumber = 0;
};
