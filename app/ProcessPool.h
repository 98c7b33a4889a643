// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

#include "app/BatchOutput.h"
#include "app/RecordBatch.h"

// Runs batches in worker processes forked from this one and delivers their
// outputs in the order they were submitted. Each worker sets itself up on
// its own (a library with process-wide locks and caches shares nothing
// between workers), then takes batches over a socket and sends back each
// output whole. A worker is started when a batch finds the others busy, so
// a few records start no more than they need. At most a fixed window of
// batches is in flight, so memory stays flat however fast the reader is.
// With one process everything runs in the caller's.
//
// This process must not start threads while the pool lives: it forks. Each
// worker installs a StopRequest of its own. A stop request in this
// process, work that asks to stop, or a worker that ends before it is told
// to sends the workers SIGTERM, which work that checks its StopRequest
// between records heeds; Drain() then delivers what they finished, in
// order.
class ProcessPool {
public:
    // work(batch, output): false stops every worker after this batch.
    using Work = std::function<bool(const RecordBatch& batch, BatchOutput& output)>;
    // Runs first in each worker and returns the work it does there.
    using Start = std::function<Work()>;
    using Deliver = std::function<void(const BatchOutput& output)>;

    // start and deliver are kept, and called, while the pool lives.
    ProcessPool(int processes, Start start, Deliver deliver);
    // Stops the workers that still run and waits for them.
    ~ProcessPool();
    ProcessPool(const ProcessPool&) = delete;
    ProcessPool& operator=(const ProcessPool&) = delete;

    // Takes the batch; waits while the window is full. False, with the batch
    // dropped, once the pool has stopped.
    bool Submit(RecordBatch&& batch);
    // Waits until every submitted batch is delivered (or, after a stop, every
    // batch a worker finished); the workers then end.
    void Drain();
    // True once a batch's work asked to stop.
    bool WorkStopped() const { return m_workStopped; }
    // What went wrong with a worker (none could be started, or one ended
    // before it was told to), or empty.
    const std::string& Failure() const { return m_failure; }

private:
    struct Worker {
        pid_t pid = -1;
        // This end of the socket to the worker; -1 once it has ended.
        int socket = -1;
        // Request bytes not yet taken by the socket.
        std::string unsent;
        size_t sentBytes = 0;
        int inFlight = 0;
        // Told to end: no more requests come.
        bool told = false;
    };

    // The worker the next batch goes to, started when the others are busy
    // and there may be more; null while every one has its queue full.
    Worker* workerWithRoom();
    // False when the worker cannot be started.
    bool startWorker();
    // Forks a worker on the socket pair ends; its id, or -1 (errno says
    // why). The worker never returns.
    pid_t forkWorker(const int ends[2]);
    // In the worker: takes requests until the socket ends or a stop.
    [[noreturn]] static void serve(int socket, const Start& start);
    // Sends what it can, takes one round of outputs; blocks until something
    // happened.
    void pump();
    void sendSome(Worker& worker);
    void receive(Worker& worker);
    // The worker has ended: why, unless it was told to.
    void ended(Worker& worker);
    void deliverReady();
    // Tells every worker to stop after its record and take no more.
    void stop();

    Start m_start;
    size_t m_processes;
    Work m_inlineWork;
    BatchOutput m_inlineOutput;
    Deliver m_deliver;
    std::vector<Worker> m_workers;
    // Outputs received, by submission number, until their turn comes.
    std::map<long, BatchOutput> m_received;
    long m_submitted = 0;
    long m_delivered = 0;
    bool m_stopping = false;
    bool m_workStopped = false;
    std::string m_failure;
};
