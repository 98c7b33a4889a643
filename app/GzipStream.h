// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>
#include <string>

#include "molecule/ByteSource.h"

struct z_stream_s;

// The decompressed bytes of gzip data read from another source, a piece at
// a time, so memory stays flat whatever the size. Members that follow one
// another (as `cat a.gz b.gz` makes) read as one stream.
class GzipStream : public ByteSource {
public:
    // Reads compressed bytes from raw, which outlives the stream.
    explicit GzipStream(ByteSource& raw);
    ~GzipStream() override;
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    long Read(char* buffer, size_t size) override;
    // "damaged gzip data", "gzip data cut short", or the raw source's reason.
    const std::string& Reason() const override { return m_reason; }

private:
    bool fill();

    ByteSource& m_raw;
    std::unique_ptr<z_stream_s> m_stream;
    std::unique_ptr<unsigned char[]> m_input;
    bool m_started = false;
    bool m_rawEnded = false;
    bool m_memberEnded = false;
    bool m_failed = false;
    std::string m_reason;
};
