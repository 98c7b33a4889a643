// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/ProcessPool.h"

namespace {

// A batch of one record numbered number, whose text is big enough that
// requests fill the socket now and then.
RecordBatch batchNumbered(long number)
{
    RecordBatch batch;
    batch.file = "file-" + std::to_string(number);
    SdRecord record;
    record.number = number;
    record.terminated = number % 2 == 0;
    record.text = CString(std::string(static_cast<size_t>(number % 7) * 20000, 'x'));
    batch.records.push_back(record);
    return batch;
}

// What one pool did: outputs in delivery order, and how the run ended.
struct PoolRun {
    std::vector<std::string> out;
    long records = 0;
    long failures = 0;
    long submitted = 0;
    bool workStopped = false;
    std::string failure;
    std::set<std::string> workers;
};

// Submits batches 1 .. count to a pool of processes doing work, until the
// pool stops taking them.
PoolRun runPool(int processes, long count, const ProcessPool::Work& work)
{
    PoolRun run;
    {
        ProcessPool pool(
            processes, [&] { return work; },
            [&](const BatchOutput& output) {
                run.out.push_back(output.Out());
                run.records += output.Records();
                run.failures += output.Failures();
            });
        for (long number = 1; number <= count; ++number, ++run.submitted) {
            if (!pool.Submit(batchNumbered(number))) {
                break;
            }
        }
        pool.Drain();
        run.workStopped = pool.WorkStopped();
        run.failure = pool.Failure();
    }
    for (std::string& out : run.out) {
        const size_t at = out.find('@');
        run.workers.insert(out.substr(at + 1));
        out.erase(at);
    }
    return run;
}

// Echoes the batch as "number:file:length:terminated@pid", odd ones slowly
// so that later batches overtake them, and counts even numbers as failed.
bool echo(const RecordBatch& batch, BatchOutput& output)
{
    const SdRecord& record = batch.records.front();
    if (record.number % 2 == 1) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    output.Out() = std::to_string(record.number) + ":" + batch.file + ":" +
                   std::to_string(record.text.GetLength()) + ":" + (record.terminated ? "t" : "-") + "@" +
                   std::to_string(getpid());
    output.AddMessage("message " + std::to_string(record.number));
    output.CountRecord(record.number % 2 == 0);
    return true;
}

std::string echoed(long number)
{
    return std::to_string(number) + ":file-" + std::to_string(number) + ":" + std::to_string(number % 7 * 20000) +
           ":" + (number % 2 == 0 ? "t" : "-");
}

// Whether the outputs delivered are whole and in order, and (unless 0)
// hold batch last.
bool deliveredInOrder(const PoolRun& run, long last)
{
    long previous = 0;
    for (const std::string& out : run.out) {
        const long number = std::stol(out);
        if (number <= previous || out != echoed(number)) {
            return false;
        }
        previous = number;
    }
    return last == 0 || std::count(run.out.begin(), run.out.end(), echoed(last)) == 1;
}

}  // namespace

TEST(ProcessPool, DeliversEveryOutputWholeInSubmissionOrder)
{
    for (int processes : {1, 4}) {
        const PoolRun run = runPool(processes, 300, echo);
        ASSERT_EQ(run.out.size(), 300u) << processes;
        for (long number = 1; number <= 300; ++number) {
            EXPECT_EQ(run.out[static_cast<size_t>(number - 1)], echoed(number)) << processes;
        }
        EXPECT_EQ(run.records, 300);
        EXPECT_EQ(run.failures, 150);
        EXPECT_FALSE(run.workStopped);
        EXPECT_EQ(run.failure, "");
        if (processes == 1) {
            EXPECT_EQ(run.workers, std::set<std::string>{std::to_string(getpid())}) << "runs in the caller's process";
        } else {
            EXPECT_EQ(run.workers.size(), 4u);
            EXPECT_EQ(run.workers.count(std::to_string(getpid())), 0u);
        }
    }
}

TEST(ProcessPool, WorkThatAsksToStopEndsTheSubmissions)
{
    for (int processes : {1, 3}) {
        const PoolRun run = runPool(processes, 1000, [](const RecordBatch& batch, BatchOutput& output) {
            echo(batch, output);
            return batch.records.front().number != 20;
        });
        EXPECT_TRUE(run.workStopped) << processes;
        EXPECT_EQ(run.failure, "");
        // No more are taken than were in flight when it asked; of those,
        // the ones a worker had begun are delivered, in order.
        EXPECT_LE(run.submitted, 20 + 8 * processes) << processes;
        EXPECT_TRUE(deliveredInOrder(run, 20)) << processes;
    }
}

TEST(ProcessPool, AWorkerThatDiesIsReportedNotWaitedFor)
{
    struct Case {
        int signal;
        std::string failure;
    };
    const Case cases[] = {
        {SIGKILL, "ended unexpectedly: killed by signal 9 (Killed)"},
        {0, "ended unexpectedly: exit status 3"},
    };
    for (const Case& c : cases) {
        const PoolRun run = runPool(3, 1000, [&](const RecordBatch& batch, BatchOutput& output) {
            if (batch.records.front().number == 10) {
                if (c.signal != 0) {
                    raise(c.signal);
                }
                _exit(3);
            }
            return echo(batch, output);
        });
        EXPECT_NE(run.failure.find(c.failure), std::string::npos) << run.failure;
        EXPECT_EQ(run.failure.rfind("worker process ", 0), 0u) << run.failure;
        EXPECT_FALSE(run.workStopped);
        EXPECT_LE(run.submitted, 10 + 8 * 3);
        // What the other workers finished is delivered, whole and in order.
        EXPECT_TRUE(deliveredInOrder(run, 0));
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), echoed(10)), 0);
    }
}
