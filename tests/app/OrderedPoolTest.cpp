// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/OrderedPool.h"

namespace {

// Each batch's output is its file name; odd batches are slow, so later
// batches finish first and must wait for delivery.
void runBatches(int threads, int batches, std::string& delivered, int& maxInFlight)
{
    // Counts batches from just before Submit until their delivery, so it includes those that are
    // finished but still wait for an earlier one.
    std::atomic<int> inFlight{0};
    std::atomic<int> peak{0};
    OrderedPool pool(
        threads,
        [&](int worker, const RecordBatch& batch, BatchOutput& output) {
            EXPECT_GE(worker, 0);
            EXPECT_LT(worker, threads);
            // The last character of the name is a digit, and digit codes have the parity of their
            // digit: '1' is 49, so odd numbers are the slow ones.
            if (batch.file.back() % 2 == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            output.Out() = batch.file + ";";
            output.CountRecord(false);
        },
        [&](const BatchOutput& output) {
            delivered += output.Out();
            --inFlight;
        });
    for (int i = 0; i < batches; ++i) {
        RecordBatch batch;
        batch.file = std::to_string(i);
        const int now = ++inFlight;
        // Loading and storing separately is enough here, because only the submitting thread writes
        // peak.
        peak = std::max(peak.load(), now);
        pool.Submit(std::move(batch));
    }
    // Must come before the results are used: until then batches may still be running or waiting to
    // be delivered.
    pool.Drain();
    maxInFlight = peak;
}

}  // namespace

TEST(OrderedPool, DeliversInSubmissionOrderWithABoundedWindow)
{
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        expected += std::to_string(i) + ";";
    }
    for (int threads : {1, 2, 7}) {
        std::string delivered;
        int maxInFlight = 0;
        runBatches(threads, 200, delivered, maxInFlight);
        EXPECT_EQ(delivered, expected) << threads << " threads";
        // Two batches per thread, and one more for the batch counted just before its Submit: at
        // most 15 for 7 threads.
        EXPECT_LE(maxInFlight, threads * 2 + 1) << threads << " threads";
    }
}
