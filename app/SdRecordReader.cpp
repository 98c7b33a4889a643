#include "app/SdRecordReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr size_t kBufferBytes = size_t(1) << 18;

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

bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

SdRecordReader::SdRecordReader(std::FILE* file) : m_file(file), m_buffer(new char[kBufferBytes]) {}

bool SdRecordReader::Next(SdRecord& record)
{
    record.number = m_count + 1;
    record.text.clear();
    record.oversized = false;
    const char* line;
    size_t length;
    while (nextLine(line, length)) {
        if (isTerminator(line, length)) {
            ++m_count;
            return true;
        }
        if (record.text.size() + length <= kMaxRecordBytes) {
            record.text.append(line, length);
        } else {
            record.oversized = true;
        }
    }
    if (isBlank(record.text) && !record.oversized) {
        return false;
    }
    ++m_count;
    return true;
}

// A line with its '\n', or the text after the last '\n'. The pointer stays
// valid until the next call.
bool SdRecordReader::nextLine(const char*& line, size_t& length)
{
    m_longLine.clear();
    for (;;) {
        if (m_begin == m_end && !fill()) {
            if (m_longLine.empty()) {
                return false;
            }
            line = m_longLine.data();
            length = m_longLine.size();
            return true;
        }
        const char* start = m_buffer.get() + m_begin;
        const size_t available = m_end - m_begin;
        const void* newline = std::memchr(start, '\n', available);
        const size_t take = newline ? static_cast<const char*>(newline) - start + 1 : available;
        m_begin += take;
        if (newline && m_longLine.empty()) {
            line = start;
            length = take;
            return true;
        }
        // A line that spans buffer refills is gathered, but never beyond
        // what a record may hold, so one endless line cannot grow memory.
        if (m_longLine.size() < kMaxRecordBytes + 1) {
            m_longLine.append(start, std::min(take, kMaxRecordBytes + 1 - m_longLine.size()));
        }
        if (newline) {
            line = m_longLine.data();
            length = m_longLine.size();
            return true;
        }
    }
}

bool SdRecordReader::fill()
{
    if (m_eof) {
        return false;
    }
    // read() rather than fread(): from a pipe it returns what has arrived,
    // so records are reported as they come instead of a buffer at a time.
    ssize_t got;
    do {
        got = ::read(fileno(m_file), m_buffer.get(), kBufferBytes);
    } while (got < 0 && errno == EINTR);
    m_begin = 0;
    m_end = got > 0 ? static_cast<size_t>(got) : 0;
    if (got <= 0) {
        m_eof = true;
        m_errorNumber = got < 0 ? errno : 0;
        return false;
    }
    return true;
}
