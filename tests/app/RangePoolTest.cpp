// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/RangePool.h"

namespace {

// Range r holds r % 4 records (some none); every seventh range is slow, so
// later ranges finish first and wait to be delivered.
long recordsOf(long range)
{
    return range % 4;
}

}  // namespace

TEST(RangePool, NumbersAcrossRangesAndDeliversInOrder)
{
    for (int threads : {1, 3, 16}) {
        SCOPED_TRACE(threads);
        const long ranges = 300;
        // The write callback is told the worker but not the range, so the read callback leaves the
        // range here for it. No lock is needed as long as each worker uses its own slot and writes
        // a range before it reads the next.
        std::vector<long> readRange(static_cast<size_t>(threads), -1);
        std::mutex ownersLock;
        std::map<const BatchOutput*, std::thread::id> owners;
        std::string delivered;
        long nextRange = 0;
        RangePool pool(
            threads,
            [&](int worker, long range) {
                readRange[static_cast<size_t>(worker)] = range;
                if (range % 7 == 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                }
                return recordsOf(range);
            },
            [&](int worker, long firstNumber, BatchOutput& output) {
                {
                    // The map is shared by all workers, unlike the slots of readRange.
                    std::lock_guard<std::mutex> lock(ownersLock);
                    // emplace leaves an existing entry alone, so owner holds the first thread that
                    // wrote to this output, and each later write is compared with it.
                    auto [owner, added] = owners.emplace(&output, std::this_thread::get_id());
                    EXPECT_EQ(owner->second, std::this_thread::get_id()) << "an output written by two threads";
                }
                const long range = readRange[static_cast<size_t>(worker)];
                // Ranges 0 to 3 hold 0, 1, 2 and 3 records, so range 1 writes number 1, range 2
                // writes 2 and 3, and range 3 writes 4 to 6. Range 4 is empty and range 5 goes on
                // with 7.
                for (long k = 0; k < recordsOf(range); ++k) {
                    output.Out() += std::to_string(firstNumber + k) + ",";
                }
            },
            [&](const BatchOutput& output, long range) {
                // Ranges without records have to be delivered too, or the count would fall behind
                // at the next one.
                EXPECT_EQ(range, nextRange++);
                delivered += output.Out();
            });
        std::string expected;
        long number = 1;
        for (long range = 0; range < ranges; ++range) {
            for (long k = 0; k < recordsOf(range); ++k) {
                expected += std::to_string(number++) + ",";
            }
        }
        // Run returns the number of records. Each four ranges hold 6, so 300 ranges make 450, and
        // number has ended one past that.
        EXPECT_EQ(pool.Run(ranges), number - 1);
        EXPECT_EQ(delivered, expected);
        EXPECT_LE(owners.size(), static_cast<size_t>(threads) * RangePool::kOutputsPerWorker) << "outputs are reused, not made per range";
    }
}
