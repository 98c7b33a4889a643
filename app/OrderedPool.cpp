// SPDX-License-Identifier: BSD-3-Clause
#include "app/OrderedPool.h"

#include <utility>

namespace {

// Batches in flight per worker: enough to keep every worker busy while one
// slow batch holds up the delivery of those behind it.
constexpr int kWindowPerThread = 2;

}  // namespace

OrderedPool::OrderedPool(int threads, Work work, Deliver deliver)
    : m_work(std::move(work)), m_deliver(std::move(deliver))
{
    if (threads <= 1) {
        return;
    }
    m_slots.resize(static_cast<size_t>(threads) * kWindowPerThread);
    for (int worker = 0; worker < threads; ++worker) {
        m_threads.emplace_back(&OrderedPool::runWorker, this, worker);
    }
}

OrderedPool::~OrderedPool()
{
    Drain();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_workReady.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void OrderedPool::Submit(RecordBatch&& batch)
{
    if (m_threads.empty()) {
        m_inlineOutput.Clear();
        m_work(0, batch, m_inlineOutput);
        m_deliver(m_inlineOutput);
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    const long window = static_cast<long>(m_slots.size());
    m_progress.wait(lock, [&] { return m_submitted - m_delivered < window; });
    Slot& slot = m_slots[static_cast<size_t>(m_submitted % window)];
    slot.batch = std::move(batch);
    slot.output.Clear();
    slot.done = false;
    ++m_submitted;
    lock.unlock();
    m_workReady.notify_one();
}

void OrderedPool::Drain()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_progress.wait(lock, [&] { return m_delivered == m_submitted; });
}

void OrderedPool::runWorker(int worker)
{
    const long window = static_cast<long>(m_slots.size());
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_workReady.wait(lock, [&] { return m_stopping || m_taken < m_submitted; });
        if (m_taken == m_submitted) {
            return;
        }
        Slot& slot = m_slots[static_cast<size_t>(m_taken % window)];
        ++m_taken;
        lock.unlock();
        // The slot is this worker's alone until it is marked done: the
        // reader cannot reuse it before it has been delivered. The batch's
        // strings are left for the submitting thread, which made them, to
        // free when it fills the slot again.
        m_work(worker, slot.batch, slot.output);
        lock.lock();
        slot.done = true;
        deliverReady(lock);
    }
}

// Whoever finds the next batch in order done delivers it and every done
// batch after it; the others leave theirs for that thread.
void OrderedPool::deliverReady(std::unique_lock<std::mutex>& lock)
{
    if (m_delivering) {
        return;
    }
    m_delivering = true;
    const long window = static_cast<long>(m_slots.size());
    while (m_delivered < m_submitted && m_slots[static_cast<size_t>(m_delivered % window)].done) {
        Slot& slot = m_slots[static_cast<size_t>(m_delivered % window)];
        lock.unlock();
        m_deliver(slot.output);
        lock.lock();
        slot.done = false;
        ++m_delivered;
        m_progress.notify_all();
    }
    m_delivering = false;
}
