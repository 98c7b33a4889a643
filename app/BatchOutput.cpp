// SPDX-License-Identifier: BSD-3-Clause
#include "app/BatchOutput.h"

#include "app/WireBytes.h"

// Collects the report text, messages and side text of a batch of records, to be written out or
// passed on as bytes. Each mark pairs a length of m_out with the length m_err had reached there,
// so WriteTo can interleave the two as they were produced. Messages with no output between them
// share a mark: after 10 bytes of output, messages of 4 and 7 bytes, newlines included, leave the
// single mark (10, 11).
void BatchOutput::AddMessage(const std::string& line)
{
    m_err += line;
    m_err += '\n';
    if (!m_marks.empty() && m_marks.back().first == m_out.size()) {
        m_marks.back().second = m_err.size();
    } else {
        m_marks.emplace_back(m_out.size(), m_err.size());
    }
}

void BatchOutput::CountRecord(bool failed)
{
    ++m_records;
    m_failures += failed ? 1 : 0;
}

void BatchOutput::WriteTo(std::FILE* out, std::FILE* err, std::FILE* side) const
{
    if (side) {
        std::fwrite(m_side.data(), 1, m_side.size(), side);
    }
    size_t outDone = 0;
    size_t errDone = 0;
    // Each round writes the report text up to the mark, then the messages up to it. The flush gets
    // the text out before the messages, which travel on another stream.
    for (const auto& [outAt, errEnd] : m_marks) {
        if (out) {
            std::fwrite(m_out.data() + outDone, 1, outAt - outDone, out);
            std::fflush(out);
        }
        std::fwrite(m_err.data() + errDone, 1, errEnd - errDone, err);
        outDone = outAt;
        errDone = errEnd;
    }
    if (out) {
        std::fwrite(m_out.data() + outDone, 1, m_out.size() - outDone, out);
    }
}

void BatchOutput::Clear()
{
    m_out.clear();
    m_err.clear();
    m_side.clear();
    m_marks.clear();
    m_records = 0;
    m_failures = 0;
}

// The order of the fields is the format: ReadFrom has to take them back in the same order.
void BatchOutput::AppendTo(std::string& bytes) const
{
    wire_bytes::PutText(bytes, m_out);
    wire_bytes::PutText(bytes, m_err);
    wire_bytes::PutText(bytes, m_side);
    wire_bytes::PutNumber(bytes, m_marks.size());
    for (const auto& [outAt, errEnd] : m_marks) {
        wire_bytes::PutNumber(bytes, outAt);
        wire_bytes::PutNumber(bytes, errEnd);
    }
    wire_bytes::PutNumber(bytes, static_cast<uint64_t>(m_records));
    wire_bytes::PutNumber(bytes, static_cast<uint64_t>(m_failures));
}

bool BatchOutput::ReadFrom(const std::string& bytes, size_t& at)
{
    using wire_bytes::GetNumber;
    Clear();
    size_t from = at;
    uint64_t marks = 0;
    if (!wire_bytes::GetText(bytes, from, m_out) || !wire_bytes::GetText(bytes, from, m_err) ||
        !wire_bytes::GetText(bytes, from, m_side) || !GetNumber(bytes, from, marks)) {
        return false;
    }
    for (uint64_t i = 0; i < marks; ++i) {
        uint64_t outAt = 0;
        uint64_t errEnd = 0;
        if (!GetNumber(bytes, from, outAt) || !GetNumber(bytes, from, errEnd) || outAt > m_out.size() ||
            errEnd > m_err.size()) {
            return false;
        }
        m_marks.emplace_back(outAt, errEnd);
    }
    uint64_t records = 0;
    uint64_t failures = 0;
    if (!GetNumber(bytes, from, records) || !GetNumber(bytes, from, failures)) {
        return false;
    }
    m_records = static_cast<long>(records);
    m_failures = static_cast<long>(failures);
    // Moved only once everything has been read, so after a false return at is unchanged, though
    // the former content is gone.
    at = from;
    return true;
}
