// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/SdRecords.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <string>
#include <utility>

namespace kelvane {

namespace {

// Text in memory is copied into the reader's buffer a piece at a time; a
// small text gets a small buffer, and none is too small for the reader to
// tell a "$$$$" line.
constexpr size_t kMinBufferBytes = size_t(1) << 12;
constexpr size_t kMaxBufferBytes = size_t(1) << 16;

class MemoryBytes : public ByteSource {
public:
    MemoryBytes(const char* bytes, size_t length) : m_bytes(bytes), m_length(length) {}

    long Read(char* buffer, size_t size) override
    {
        const size_t count = std::min(size, m_length - m_offset);
        if (count > 0) {
            std::memcpy(buffer, m_bytes + m_offset, count);
        }
        m_offset += count;
        return static_cast<long>(count);
    }
    const std::string& Reason() const override { return m_reason; }

private:
    const char* m_bytes;
    size_t m_length;
    size_t m_offset = 0;
    std::string m_reason;
};

class StreamBytes : public ByteSource {
public:
    explicit StreamBytes(std::istream& in) : m_in(in) {}

    // Asks for no more than the stream holds in its own buffer: a read that
    // has to fill that buffer and fails loses the count of what it copied,
    // and with it records that arrived before the failure.
    long Read(char* buffer, size_t size) override
    {
        if (!m_in.good()) {
            return m_in.bad() ? -1 : 0;
        }
        std::streamsize ask = m_in.rdbuf()->in_avail();
        if (ask <= 0) {
            if (std::istream::traits_type::eq_int_type(m_in.peek(), std::istream::traits_type::eof())) {
                return m_in.bad() ? -1 : 0;
            }
            ask = std::max<std::streamsize>(m_in.rdbuf()->in_avail(), 1);
        }
        m_in.read(buffer, std::min(ask, static_cast<std::streamsize>(size)));
        const std::streamsize got = m_in.gcount();
        return got == 0 && m_in.bad() ? -1 : static_cast<long>(got);
    }
    const std::string& Reason() const override { return m_reason; }

private:
    std::istream& m_in;
    std::string m_reason = "read error";
};

}  // namespace

SdRecords::SdRecords(CString text) : m_text(std::move(text))
{
    m_bytes = m_text.GetString();
    m_length = static_cast<size_t>(m_text.GetLength());
}

SdRecords::SdRecords(const char* bytes, size_t length) : m_bytes(bytes), m_length(bytes ? length : 0) {}

SdRecords::SdRecords(std::istream& in) : m_stream(&in) {}

SdRecords::~SdRecords() = default;

SdRecords::iterator SdRecords::begin()
{
    if (!m_stream) {
        const size_t bufferBytes = std::clamp(m_length + 1, kMinBufferBytes, kMaxBufferBytes);
        if (!m_buffer) {
            m_buffer.reset(new char[bufferBytes]);
        }
        m_reader.reset();
        m_source = std::make_unique<MemoryBytes>(m_bytes, m_length);
        m_reader = std::make_unique<SdRecordReader>(*m_source, SdRange(), m_buffer.get(), bufferBytes);
    } else if (!m_reader) {
        m_source = std::make_unique<StreamBytes>(*m_stream);
        m_reader = std::make_unique<SdRecordReader>(*m_source);
    }
    return next() ? iterator(this) : end();
}

bool SdRecords::Failed() const
{
    return m_reader && m_reader->Failed();
}

bool SdRecords::next()
{
    return m_reader->Next(m_record);
}

SdRecords::iterator& SdRecords::iterator::operator++()
{
    if (m_owner && !m_owner->next()) {
        m_owner = nullptr;
    }
    return *this;
}

}  // namespace kelvane
