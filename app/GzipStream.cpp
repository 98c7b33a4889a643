// SPDX-License-Identifier: BSD-3-Clause
#include "app/GzipStream.h"

#include <cstdint>
#include <zlib.h>

namespace {

constexpr size_t kInputBytes = size_t(1) << 16;
// 16 on top of the window bits asks inflate for a gzip header and trailer.
constexpr int kGzipWindowBits = 15 + 16;

}  // namespace

GzipStream::GzipStream(ByteSource& raw)
    : m_raw(raw), m_stream(std::make_unique<z_stream_s>()), m_input(new unsigned char[kInputBytes])
{
    m_started = inflateInit2(m_stream.get(), kGzipWindowBits) == Z_OK;
    if (!m_started) {
        m_failed = true;
        m_reason = "not enough memory for gzip decompression";
    }
}

GzipStream::~GzipStream()
{
    if (m_started) {
        inflateEnd(m_stream.get());
    }
}

long GzipStream::Read(char* buffer, size_t size)
{
    z_stream_s& stream = *m_stream;
    const unsigned room = static_cast<unsigned>(size < UINT32_MAX ? size : UINT32_MAX);
    stream.next_out = reinterpret_cast<unsigned char*>(buffer);
    stream.avail_out = room;
    while (!m_failed && stream.avail_out == room) {
        if (stream.avail_in == 0 && !fill()) {
            break;
        }
        if (m_memberEnded) {
            // Another member follows the one that ended.
            inflateReset(&stream);
            m_memberEnded = false;
        }
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            m_memberEnded = true;
        } else if (result != Z_OK && !(result == Z_BUF_ERROR && stream.avail_in == 0)) {
            // With input and room left, no progress means the data cannot be read.
            m_failed = true;
            m_reason = "damaged gzip data";
        }
    }
    if (m_failed) {
        return -1;
    }
    return static_cast<long>(room - stream.avail_out);
}

// More compressed bytes; false at the raw end (an error when a member was
// left open) or on a read error.
bool GzipStream::fill()
{
    if (m_rawEnded) {
        return false;
    }
    const long got = m_raw.Read(reinterpret_cast<char*>(m_input.get()), kInputBytes);
    if (got > 0) {
        m_stream->next_in = m_input.get();
        m_stream->avail_in = static_cast<unsigned>(got);
        return true;
    }
    m_rawEnded = true;
    if (got < 0) {
        m_failed = true;
        m_reason = m_raw.Reason();
    } else if (!m_memberEnded) {
        m_failed = true;
        m_reason = "gzip data cut short";
    }
    return false;
}
