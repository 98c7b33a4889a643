// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/BatchOutput.h"
#include "app/RecordBatch.h"

// Runs batches on worker threads and delivers their outputs in the order
// they were submitted. At most a fixed window of batches is in flight, so
// memory stays flat however fast the reader is. With one thread everything
// runs on the caller's thread.
class OrderedPool {
public:
    // work(worker, batch, output) runs on worker 0 .. threads - 1; deliver
    // gets each output in submission order, one call at a time.
    using Work = std::function<void(int worker, const RecordBatch& batch, BatchOutput& output)>;
    using Deliver = std::function<void(const BatchOutput& output)>;

    OrderedPool(int threads, Work work, Deliver deliver);
    // Finishes the work in flight.
    ~OrderedPool();
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // Takes the batch; blocks while the window is full.
    void Submit(RecordBatch&& batch);
    // Waits until every submitted batch is delivered.
    void Drain();

private:
    struct Slot {
        RecordBatch batch;
        BatchOutput output;
        bool done = false;
    };

    void runWorker(int worker);
    void deliverReady(std::unique_lock<std::mutex>& lock);

    Work m_work;
    Deliver m_deliver;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_progress;
    long m_submitted = 0;
    long m_taken = 0;
    long m_delivered = 0;
    bool m_delivering = false;
    bool m_stopping = false;
    BatchOutput m_inlineOutput;
};
