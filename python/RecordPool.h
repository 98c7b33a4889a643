// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "molecule/SdRecordReader.h"
#include "python/PyMolecule.h"

namespace kelvane {

// Reads the records of an SD source into molecules on a few threads of its
// own and hands them out in input order. The caller's thread reads the
// source and takes the results; the workers only parse and compute, so they
// never need the interpreter's lock. At most a window of batches is in
// flight, so memory stays flat whatever the file's size. Without workers the
// caller's thread reads each record as it is taken.
class RecordPool {
public:
    // Reads the records of range from source, which outlives the pool, on
    // workers threads; with 0 on the caller's.
    RecordPool(ByteSource& source, const SdRange& range, int workers);
    // Lets the batch each worker holds finish; the rest is dropped.
    ~RecordPool();
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // The next record's molecule, or why it could not be read; false at the
    // end, and when reading the source failed (Failed()).
    bool Next(ReadResult& result);
    // True when an input error stopped reading; the source says why.
    bool Failed() const { return m_reader.Failed(); }

private:
    struct Batch {
        std::vector<SdRecord> records;
        std::vector<ReadResult> results;
        bool done = false;
    };

    // Reads batches from the source until the window is full or the
    // source ends.
    void fillWindow();
    void runWorker();

    SdRecordReader m_reader;
    bool m_sourceEnded = false;
    size_t m_window;
    // Submitted batches in input order; the front one is being handed out.
    std::deque<std::unique_ptr<Batch>> m_inFlight;
    size_t m_handedOut = 0;
    std::mutex m_mutex;
    std::deque<Batch*> m_waiting;
    std::condition_variable m_workReady;
    std::condition_variable m_batchDone;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace kelvane
