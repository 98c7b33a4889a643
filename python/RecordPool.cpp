// SPDX-License-Identifier: BSD-3-Clause
#include "python/RecordPool.h"

namespace kelvane {

namespace {

// A batch closes at whichever limit comes first: the cost of passing work
// between threads is paid per batch, not per record.
constexpr size_t kBatchRecords = 32;
// 256 KiB, that is 262144 bytes of record text.
constexpr size_t kBatchBytes = size_t(256) << 10;
// Batches in flight per worker: one being read, one waiting, one handed out.
constexpr size_t kBatchesPerWorker = 3;

}  // namespace

// Four workers give a window of 12 batches, so at most 384 records. The threads start in the body,
// when the members they use have been constructed.
RecordPool::RecordPool(ByteSource& source, const SdRange& range, int workers)
    : m_reader(source, range), m_window(kBatchesPerWorker * static_cast<size_t>(workers))
{
    for (int i = 0; i < workers; ++i) {
        m_threads.emplace_back([this] { runWorker(); });
    }
}

RecordPool::~RecordPool()
{
    {
        // Batches not yet started are dropped. The join below has to come before the members are
        // destroyed, because a worker holds a plain pointer to a batch that m_inFlight owns.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
    }
    m_workReady.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

bool RecordPool::Next(ReadResult& result)
{
    if (m_threads.empty()) {
        SdRecord record;
        if (!m_reader.Next(record)) {
            return false;
        }
        result = ReadRecord(record);
        return true;
    }
    for (;;) {
        // Topping up on every call keeps the workers busy while results are taken. If nothing is
        // in flight afterwards, the source has ended or failed.
        fillWindow();
        if (m_inFlight.empty()) {
            return false;
        }
        Batch& front = *m_inFlight.front();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Waits for the oldest batch even when later ones are done, which keeps the input
            // order.
            m_batchDone.wait(lock, [&] { return front.done; });
        }
        // Read without the lock: once done is set, the worker no longer touches the batch.
        if (m_handedOut < front.results.size()) {
            result = std::move(front.results[m_handedOut++]);
            return true;
        }
        m_inFlight.pop_front();
        m_handedOut = 0;
    }
}

void RecordPool::fillWindow()
{
    while (!m_sourceEnded && m_inFlight.size() < m_window) {
        auto batch = std::make_unique<Batch>();
        size_t bytes = 0;
        SdRecord record;
        // The limits are tested before a record is read, so a batch at 262143 bytes still takes
        // one more, whatever its size.
        while (batch->records.size() < kBatchRecords && bytes < kBatchBytes) {
            if (!m_reader.Next(record)) {
                // Also set when reading fails; the records gathered so far are still submitted
                // below.
                m_sourceEnded = true;
                break;
            }
            bytes += static_cast<size_t>(record.text.GetLength());
            batch->records.push_back(std::move(record));
        }
        if (batch->records.empty()) {
            break;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The workers get the plain pointer. It stays valid when the owner moves into
            // m_inFlight, because the batch itself stays where it is on the heap.
            m_waiting.push_back(batch.get());
        }
        m_workReady.notify_one();
        m_inFlight.push_back(std::move(batch));
    }
}

void RecordPool::runWorker()
{
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_workReady.wait(lock, [&] { return m_stopping || !m_waiting.empty(); });
            // Tested before taking work, so a stopping pool starts no further batch.
            if (m_stopping) {
                return;
            }
            batch = m_waiting.front();
            m_waiting.pop_front();
        }
        // Parsing runs outside the lock, so the workers do not hold each other up.
        batch->results.reserve(batch->records.size());
        for (const SdRecord& record : batch->records) {
            batch->results.push_back(ReadRecord(record));
        }
        // Frees the input text now, as the results may wait a while for their turn.
        batch->records.clear();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            batch->done = true;
        }
        m_batchDone.notify_all();
    }
}

}  // namespace kelvane
