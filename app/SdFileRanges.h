// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "molecule/SdRecordReader.h"

// A regular SD file cut into byte ranges that worker threads read on their
// own, each through its own positioned reads: a range holds the records
// after the first "$$$$" line that starts in it (from the file's start for
// the first range), through the one whose "$$$$" line starts in the next
// range. So ranges of any length give every record once, just as reading
// the file from start to end does.
class SdFileRanges {
public:
    // A range's records and its output stay in memory until the ranges
    // before it are written, so the range's size sets the tool's memory on
    // many cores; and a worker whose range and buffer fit the processor's
    // cache runs faster. 128 KiB ranges read 32 KiB at a time: about 10 MB
    // on 15 cores instead of 15 MB, and a tenth faster on one core and on
    // all than 256 KiB ranges read whole.
    static constexpr uint64_t kRangeBytes = uint64_t(1) << 17;
    static constexpr size_t kReadBytes = size_t(1) << 15;

    // The file open at descriptor, size bytes long when its size was taken;
    // workers index the record lists.
    SdFileRanges(int descriptor, uint64_t size, int workers);

    long Count() const { return m_count; }
    // How far into the file the range reaches, for the share done.
    uint64_t EndOf(long range) const;

    // Reads the records of range into worker's list, numbered from 1;
    // returns their count.
    long Read(int worker, long range);
    // The record count of worker's last Read, and each record by index.
    long RecordCount(int worker) const
    {
        return static_cast<long>(m_workers[static_cast<size_t>(worker)].records.size());
    }
    SdRecord& RecordAt(int worker, long index)
    {
        return m_workers[static_cast<size_t>(worker)].records[static_cast<size_t>(index)];
    }
    // The reason of the first read error of any range, or empty.
    std::string Failure() const;

private:
    struct Worker {
        std::vector<SdRecord> records;
        std::string failure;
        // The reader's buffer, kept from range to range.
        std::unique_ptr<char[]> buffer;
    };

    int m_descriptor;
    uint64_t m_size;
    long m_count;
    std::vector<Worker> m_workers;
};
