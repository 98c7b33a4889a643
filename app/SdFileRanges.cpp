// SPDX-License-Identifier: BSD-3-Clause
#include "app/SdFileRanges.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The file's bytes from an offset on, by positioned reads that threads
// sharing the descriptor can make at once.
class FileSlice : public ByteSource {
public:
    FileSlice(int descriptor, uint64_t offset) : m_descriptor(descriptor), m_offset(offset) {}

    long Read(char* buffer, size_t size) override
    {
        ssize_t got;
        do {
            got = pread(m_descriptor, buffer, size, static_cast<off_t>(m_offset));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            m_reason = std::strerror(errno);
            return -1;
        }
        m_offset += static_cast<uint64_t>(got);
        return static_cast<long>(got);
    }
    const std::string& Reason() const override { return m_reason; }

private:
    int m_descriptor;
    uint64_t m_offset;
    std::string m_reason;
};

}  // namespace

SdFileRanges::SdFileRanges(int descriptor, uint64_t size, int workers)
    : m_descriptor(descriptor),
      m_size(size),
      m_count(static_cast<long>(size / kRangeBytes + 1)),
      m_workers(static_cast<size_t>(workers))
{
}

uint64_t SdFileRanges::EndOf(long range) const
{
    const uint64_t end = static_cast<uint64_t>(range + 1) * kRangeBytes;
    return end < m_size ? end : m_size;
}

long SdFileRanges::Read(int worker, long range)
{
    Worker& own = m_workers[static_cast<size_t>(worker)];
    const uint64_t begin = static_cast<uint64_t>(range) * kRangeBytes;
    SdRange bounds;
    bounds.skipFirst = range > 0;
    // The last range reads on to the end, however far the file has grown.
    bounds.length = range + 1 < m_count ? kRangeBytes : UINT64_MAX;
    char before = '\n';
    if (range > 0 && pread(m_descriptor, &before, 1, static_cast<off_t>(begin - 1)) != 1) {
        before = 0;
    }
    bounds.atLineStart = before == '\n';

    // The strings go with the range: kept for the next one, their
    // capacities would creep up to the largest records of the whole file.
    own.records.clear();
    if (!own.buffer) {
        own.buffer.reset(new char[kReadBytes]);
    }
    FileSlice slice(m_descriptor, begin);
    SdRecordReader reader(slice, bounds, own.buffer.get(), kReadBytes);
    SdRecord record;
    while (reader.Next(record)) {
        own.records.push_back(std::move(record));
    }
    if (reader.Failed() && own.failure.empty()) {
        own.failure = slice.Reason();
    }
    return static_cast<long>(own.records.size());
}

std::string SdFileRanges::Failure() const
{
    for (const Worker& worker : m_workers) {
        if (!worker.failure.empty()) {
            return worker.failure;
        }
    }
    return std::string();
}
