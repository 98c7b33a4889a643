// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/SdRecordReader.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace kelvane {

namespace {

// The buffer of a reader that has its own: it reads this many bytes at a time.
constexpr size_t kBufferBytes = size_t(1) << 18;
// A terminator line begins "\n$$$$" counted from the line break before it.
constexpr char kMark[] = "\n$$$$";
constexpr size_t kMarkBytes = 5;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkBytes = 3;

bool isTerminator(const char* line, size_t length)
{
    if (length < 4 || std::memcmp(line, "$$$$", 4) != 0) {
        return false;
    }
    for (size_t i = 4; i < length; ++i) {
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') {
            return false;
        }
    }
    return true;
}

bool isBlank(const CString& text)
{
    return text.str().find_first_not_of(" \t\r\n") == std::string::npos;
}

// The start of the line after the one that starts at line, or end.
const char* nextLine(const char* line, const char* end)
{
    const void* lineEnd = std::memchr(line, '\n', static_cast<size_t>(end - line));
    return lineEnd ? static_cast<const char*>(lineEnd) + 1 : end;
}

// Through the first line that starts with "M  END". The search starts at
// the counts line, so a header line that happens to read "M  END" does not
// cut the record. It jumps from one 'M' to the next instead of going line by
// line: in a connection table few lines but property lines start with one.
size_t connectionTableLength(const std::string& text)
{
    static const char kEnd[] = "M  END";
    const size_t width = sizeof kEnd - 1;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* from = begin;
    for (int header = 0; header < 3 && from < end; ++header) {
        from = nextLine(from, end);
    }
    for (const char* m = from; m < end; ++m) {
        m = static_cast<const char*>(std::memchr(m, 'M', static_cast<size_t>(end - m)));
        if (!m) {
            break;
        }
        const bool startsLine = m == from || m[-1] == '\n';
        if (startsLine && static_cast<size_t>(end - m) >= width && std::memcmp(m, kEnd, width) == 0) {
            return static_cast<size_t>(nextLine(m, end) - begin);
        }
    }
    return text.size();
}

}  // namespace

CString SdRecord::Name() const
{
    const std::string& bytes = text.str();
    size_t end = bytes.find('\n');
    end = end == std::string::npos ? bytes.size() : end;
    while (end > 0 && bytes[end - 1] == '\r') {
        --end;
    }
    return CString(bytes.data(), static_cast<int>(end));
}

size_t SdRecord::MolfileBytes() const
{
    const bool ofSdFile = terminated || number > 1;
    return ofSdFile ? connectionTableLength(text.str()) : text.str().size();
}

SdRecordReader::SdRecordReader(ByteSource& source, const SdRange& range)
    : SdRecordReader(source, range, nullptr, kBufferBytes)
{
}

SdRecordReader::SdRecordReader(ByteSource& source, const SdRange& range, char* buffer, size_t bufferBytes)
    : m_source(source),
      m_range(range),
      m_ownBuffer(buffer ? nullptr : new char[bufferBytes]),
      m_buffer(buffer ? buffer : m_ownBuffer.get()),
      m_bufferBytes(bufferBytes),
      m_atLineStart(range.atLineStart),
      m_skipping(range.skipFirst)
{
}

bool SdRecordReader::Next(SdRecord& record)
{
    if (m_count == 0 && !m_range.skipFirst && m_range.atLineStart) {
        skipByteOrderMark();
    }
    if (m_skipping) {
        m_skipping = false;
        m_finished = !advance(nullptr);
    }
    if (m_finished) {
        return false;
    }
    record.number = m_count + 1;
    record.text.Empty();
    record.oversized = false;
    record.terminated = advance(&record);
    if (!record.terminated) {
        m_finished = true;
        if (isBlank(record.text) && !record.oversized) {
            return false;
        }
    }
    ++m_count;
    return true;
}

// Editors on some systems begin a UTF-8 file with one; it would otherwise
// become part of the first record's name.
void SdRecordReader::skipByteOrderMark()
{
    while (m_end - m_begin < kByteOrderMarkBytes && !m_eof) {
        refill();
    }
    if (m_bufferOffset == 0 && m_begin == 0 && m_end >= kByteOrderMarkBytes &&
        std::memcmp(m_buffer, kByteOrderMark, kByteOrderMarkBytes) == 0) {
        m_begin = kByteOrderMarkBytes;
    }
}

// Only lines that begin with "$$$$" are looked at; the text between them is
// copied a buffer at a time, which keeps the reader far ahead of the workers.
bool SdRecordReader::advance(SdRecord* record)
{
    for (;;) {
        if (m_end - m_begin < kMarkBytes && !m_eof) {
            refill();
        }
        if (m_begin == m_end || (!record && offsetOf(m_begin) >= m_range.length)) {
            return false;
        }
        const size_t candidate = findCandidate();
        if (candidate == kNone) {
            // The last bytes may begin a mark that the next read completes.
            const size_t keep = m_eof ? 0 : kMarkBytes - 1;
            take(record, m_end - m_begin > keep ? m_end - keep : m_begin);
            refill();
            continue;
        }
        take(record, candidate);
        const char* line = m_buffer + m_begin;
        const void* newline = std::memchr(line, '\n', m_end - m_begin);
        if (!newline && !m_eof && m_end - m_begin < m_bufferBytes) {
            refill();
            continue;
        }
        const size_t length = newline ? static_cast<const char*>(newline) - line + 1 : m_end - m_begin;
        if (isTerminator(line, length)) {
            if (!record && offsetOf(m_begin) >= m_range.length) {
                return false;
            }
            m_finished = record && offsetOf(m_begin) >= m_range.length;
            m_begin += length;
            m_atLineStart = true;
            return true;
        }
        take(record, m_begin + length);
    }
}

size_t SdRecordReader::findCandidate() const
{
    const char* begin = m_buffer + m_begin;
    const size_t available = m_end - m_begin;
    if (m_atLineStart && available >= 4 && std::memcmp(begin, "$$$$", 4) == 0) {
        return m_begin;
    }
    // '$' is rare in molfile text, so scanning for it with memchr is much
    // quicker than a general substring search.
    const char* const end = begin + available;
    for (const char* p = begin; end - p >= static_cast<std::ptrdiff_t>(kMarkBytes);) {
        const char* dollar = static_cast<const char*>(std::memchr(p + 1, '$', end - p - 1));
        if (!dollar || end - dollar < static_cast<std::ptrdiff_t>(kMarkBytes - 1)) {
            return kNone;
        }
        const char* mark = dollar - 1;
        if (std::memcmp(mark, kMark, kMarkBytes) == 0) {
            return static_cast<size_t>(mark - m_buffer) + 1;
        }
        p = dollar;
    }
    return kNone;
}

// Moves the buffer's bytes up to end into the record, as far as the record
// may grow, or past them when there is no record.
void SdRecordReader::take(SdRecord* record, size_t end)
{
    if (end == m_begin) {
        return;
    }
    if (record) {
        const size_t count = end - m_begin;
        const size_t room = kMaxRecordBytes - static_cast<size_t>(record->text.GetLength());
        record->text.Append(m_buffer + m_begin, static_cast<int>(count < room ? count : room));
        record->oversized = record->oversized || count > room;
    }
    m_atLineStart = m_buffer[end - 1] == '\n';
    m_begin = end;
}

// Keeps the unread bytes at the front of the buffer and reads more behind
// them. The source returns what has arrived, so from a pipe records are
// reported as they come instead of a buffer at a time.
void SdRecordReader::refill()
{
    if (m_eof) {
        return;
    }
    const size_t unread = m_end - m_begin;
    std::memmove(m_buffer, m_buffer + m_begin, unread);
    m_bufferOffset += m_begin;
    m_begin = 0;
    m_end = unread;
    if (m_end == m_bufferBytes) {
        return;
    }
    const long got = m_source.Read(m_buffer + m_end, m_bufferBytes - m_end);
    if (got <= 0) {
        m_eof = true;
        m_failed = got < 0;
        return;
    }
    m_end += static_cast<size_t>(got);
}

}  // namespace kelvane
