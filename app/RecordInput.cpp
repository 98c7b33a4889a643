// SPDX-License-Identifier: BSD-3-Clause
#include "app/RecordInput.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unistd.h>

#include "app/InputFile.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkBytes = 3;
// How much of a file's start is looked at for its first line end.
constexpr size_t kLookBytes = size_t(1) << 16;

enum class LineEndKind { Unknown, LineFeed, CarriageReturn };

// The kind of bytes[0 .. count)'s first line end. CRs before a line feed
// ("\r\n", and "\r\r\n" from a twice-converted file) end a line of a
// line-feed file. Unknown when there is none, or when CRs end the bytes
// (the byte after them decides).
LineEndKind firstLineEnd(const char* bytes, size_t count)
{
    const void* found = std::memchr(bytes, '\n', count);
    const size_t feed = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : count;
    const void* ret = std::memchr(bytes, '\r', feed);
    if (!ret) {
        return found ? LineEndKind::LineFeed : LineEndKind::Unknown;
    }
    size_t after = static_cast<size_t>(static_cast<const char*>(ret) - bytes);
    while (after < count && bytes[after] == '\r') {
        ++after;
    }
    if (after == count) {
        return LineEndKind::Unknown;
    }
    return bytes[after] == '\n' ? LineEndKind::LineFeed : LineEndKind::CarriageReturn;
}

bool endsWithIgnoringCase(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    if (text.size() < length) {
        return false;
    }
    return std::equal(text.end() - static_cast<long>(length), text.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// The input's bytes with carriage returns alone turned into line feeds, when
// the first line end is one (old Mac OS files); "\r\n" there stays one line
// end. Any other file passes through as it is.
class RecordInput::LineEnds : public ByteSource {
public:
    explicit LineEnds(InputFile& input) : m_input(input) {}

    long Read(char* buffer, size_t size) override
    {
        for (;;) {
            size_t count = 0;
            for (; m_heldReturns > 0 && count < size; --m_heldReturns) {
                buffer[count++] = '\r';
            }
            if (m_heldReturns > 0) {
                return static_cast<long>(count);
            }
            const long got = m_input.Read(buffer + count, size - count);
            if (got < 0) {
                return -1;
            }
            count += static_cast<size_t>(got);
            if (got == 0) {
                return static_cast<long>(count);
            }
            if (m_kind == LineEndKind::Unknown) {
                m_kind = firstLineEnd(buffer, count);
                // CRs that end what arrived wait for the byte after them.
                while (m_kind == LineEndKind::Unknown && count > 0 && buffer[count - 1] == '\r') {
                    ++m_heldReturns;
                    --count;
                }
            }
            if (m_kind == LineEndKind::CarriageReturn) {
                count = translate(buffer, count);
            }
            if (count > 0) {
                return static_cast<long>(count);
            }
        }
    }
    const std::string& Reason() const override { return m_input.Reason(); }

private:
    size_t translate(char* buffer, size_t count)
    {
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            const char ch = buffer[i];
            if (ch == '\n' && m_afterReturn) {
                m_afterReturn = false;
                continue;
            }
            m_afterReturn = ch == '\r';
            buffer[kept++] = m_afterReturn ? '\n' : ch;
        }
        return kept;
    }

    InputFile& m_input;
    LineEndKind m_kind = LineEndKind::Unknown;
    size_t m_heldReturns = 0;
    bool m_afterReturn = false;
};

RecordInput::RecordInput(InputFile& input)
    : m_lineEnds(std::make_unique<LineEnds>(input)), m_whole(IsMolfileName(input.Label()))
{
    if (!m_whole) {
        m_reader = std::make_unique<SdRecordReader>(*m_lineEnds);
    }
}

RecordInput::~RecordInput() = default;

bool RecordInput::Next(SdRecord& record)
{
    return m_whole ? readWhole(record) : m_reader->Next(record);
}

bool RecordInput::Failed() const
{
    return m_whole ? m_failed : m_reader->Failed();
}

bool RecordInput::IsMolfileName(const std::string& path)
{
    return endsWithIgnoringCase(path, ".mol") || endsWithIgnoringCase(path, ".mol.gz");
}

bool RecordInput::ReadableInRanges(const InputFile& input)
{
    if (!input.IsSplittable() || IsMolfileName(input.Label())) {
        return false;
    }
    char start[kLookBytes];
    const ssize_t got = ::pread(input.Descriptor(), start, sizeof start, 0);
    return got >= 0 && firstLineEnd(start, static_cast<size_t>(got)) != LineEndKind::CarriageReturn;
}

// The whole text as one record, as far as a record may grow; a text of
// white space alone is no record.
bool RecordInput::readWhole(SdRecord& record)
{
    if (m_wholeDone) {
        return false;
    }
    m_wholeDone = true;
    record.number = 1;
    record.text.Empty();
    record.oversized = false;
    record.terminated = false;
    char buffer[1 << 16];
    long got = 0;
    while ((got = m_lineEnds->Read(buffer, sizeof buffer)) > 0) {
        const size_t room = SdRecordReader::kMaxRecordBytes - static_cast<size_t>(record.text.GetLength());
        const size_t count = std::min(static_cast<size_t>(got), room);
        record.text.Append(buffer, static_cast<int>(count));
        if (count < static_cast<size_t>(got)) {
            record.oversized = true;
            break;
        }
    }
    m_failed = got < 0;
    const std::string& text = record.text.str();
    if (text.compare(0, kByteOrderMarkBytes, kByteOrderMark) == 0) {
        record.text = CString(text.data() + kByteOrderMarkBytes, static_cast<int>(text.size() - kByteOrderMarkBytes));
    }
    return !m_failed && (record.oversized || record.text.str().find_first_not_of(" \t\r\n") != std::string::npos);
}
