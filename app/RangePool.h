// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app/BatchOutput.h"

// Worker threads that share out ranges 0 .. count - 1 of one input among
// themselves and deliver the ranges' outputs in range order. A worker
// claims the next range through an atomic index and reads it, which gives
// its record count; once every range before it has been read, it reports
// the range with the number of its first record (the running sum of the
// counts before it). The caller's thread is worker 0.
//
// Each worker writes into outputs of its own, which only that worker
// allocates, grows and frees, and it claims a range only while one of them
// is free, so at most kOutputsPerWorker ranges per worker are in flight and
// memory stays flat. Once a stop is requested no further range is claimed.
class RangePool {
public:
    // Enough that a worker the system puts aside for a few time slices,
    // holding up delivery, does not stall the others: outputs are small
    // beside the records they report.
    static constexpr int kOutputsPerWorker = 8;

    // read(worker, range) returns the range's record count; report(worker,
    // firstNumber, output) then reports the records it read, numbered from
    // firstNumber; deliver(output, range) gets the outputs in range order,
    // one call at a time.
    using Read = std::function<long(int worker, long range)>;
    using Report = std::function<void(int worker, long firstNumber, BatchOutput& output)>;
    using Deliver = std::function<void(const BatchOutput& output, long range)>;

    RangePool(int threads, Read read, Report report, Deliver deliver);
    RangePool(const RangePool&) = delete;
    RangePool& operator=(const RangePool&) = delete;

    // Runs ranges 0 .. count - 1, once per pool; returns once all are
    // delivered, or the ranges under way are after a stop was requested,
    // with every thread joined. The records counted in all.
    long Run(long count);

private:

    struct WorkerOutputs {
        BatchOutput outputs[kOutputsPerWorker];
        bool busy[kOutputsPerWorker] = {};
    };
    struct Entry {
        // The range's record count once read, and the number of its first
        // record once every range before it has been counted.
        long records = -1;
        long firstNumber = 0;
        BatchOutput* output = nullptr;
        bool* busy = nullptr;
        bool done = false;
    };

    void runWorker(int worker);
    Entry& entryOf(long range) { return m_window[static_cast<size_t>(range) % m_window.size()]; }
    int takeFreeOutput(int worker, std::unique_lock<std::mutex>& lock);
    long firstNumberOf(long range, long records);
    void deliverReady(std::unique_lock<std::mutex>& lock);

    int m_threads;
    Read m_read;
    Report m_report;
    Deliver m_deliver;
    long m_count = 0;
    std::atomic<long> m_next{0};
    std::vector<WorkerOutputs> m_workers;
    // Ranges in flight by range index modulo its size.
    std::vector<Entry> m_window;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_counted = 0;
    long m_nextNumber = 1;
    long m_delivered = 0;
    bool m_delivering = false;
};
