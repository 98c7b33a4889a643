// SPDX-License-Identifier: BSD-3-Clause
#include "app/RangePool.h"

#include <utility>

#include "app/StopRequest.h"

RangePool::RangePool(int threads, Read read, Report report, Deliver deliver)
    : m_threads(threads < 1 ? 1 : threads),
      m_read(std::move(read)),
      m_report(std::move(report)),
      m_deliver(std::move(deliver)),
      m_workers(static_cast<size_t>(m_threads)),
      m_window(static_cast<size_t>(m_threads) * kOutputsPerWorker)
{
}

long RangePool::Run(long count)
{
    m_count = count;
    std::vector<std::thread> threads;
    for (int worker = 1; worker < m_threads; ++worker) {
        threads.emplace_back(&RangePool::runWorker, this, worker);
    }
    runWorker(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    return m_nextNumber - 1;
}

void RangePool::runWorker(int worker)
{
    WorkerOutputs& own = m_workers[static_cast<size_t>(worker)];
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const int slot = takeFreeOutput(worker, lock);
        if (slot < 0) {
            return;
        }
        const long range = m_next.fetch_add(1);
        if (range >= m_count) {
            own.busy[slot] = false;
            return;
        }
        lock.unlock();
        BatchOutput& output = own.outputs[slot];
        output.Clear();
        const long firstNumber = firstNumberOf(range, m_read(worker, range));
        m_report(worker, firstNumber, output);
        lock.lock();
        Entry& entry = entryOf(range);
        entry.output = &output;
        entry.busy = &own.busy[slot];
        entry.done = true;
        deliverReady(lock);
    }
}

// One of the worker's outputs, marked busy; -1 when there is nothing left
// to claim.
int RangePool::takeFreeOutput(int worker, std::unique_lock<std::mutex>& lock)
{
    WorkerOutputs& own = m_workers[static_cast<size_t>(worker)];
    int slot = -1;
    m_changed.wait(lock, [&] {
        if (m_next.load() >= m_count || StopRequest::Requested()) {
            return true;
        }
        for (int i = 0; i < kOutputsPerWorker && slot < 0; ++i) {
            slot = own.busy[i] ? -1 : i;
        }
        return slot >= 0;
    });
    if (slot < 0 || StopRequest::Requested()) {
        return -1;
    }
    own.busy[slot] = true;
    return slot;
}

// Whoever posts a count numbers every range whose counts before it are all
// in, so a range waits only for the reads before it, never for a chain of
// threads waking one another.
long RangePool::firstNumberOf(long range, long records)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    entryOf(range).records = records;
    const long counted = m_counted;
    while (m_counted < m_delivered + static_cast<long>(m_window.size()) && entryOf(m_counted).records >= 0) {
        Entry& entry = entryOf(m_counted);
        entry.firstNumber = m_nextNumber;
        m_nextNumber += entry.records;
        ++m_counted;
    }
    if (m_counted != counted) {
        m_changed.notify_all();
    }
    m_changed.wait(lock, [&] { return m_counted > range; });
    return entryOf(range).firstNumber;
}

// Whoever finds the next range in order done delivers it and every done
// range after it; the others leave theirs for that thread.
void RangePool::deliverReady(std::unique_lock<std::mutex>& lock)
{
    if (m_delivering) {
        return;
    }
    m_delivering = true;
    for (;;) {
        Entry& entry = entryOf(m_delivered);
        if (!entry.done) {
            break;
        }
        lock.unlock();
        m_deliver(*entry.output, m_delivered);
        lock.lock();
        *entry.busy = false;
        entry = Entry();
        ++m_delivered;
        m_changed.notify_all();
    }
    m_delivering = false;
}
