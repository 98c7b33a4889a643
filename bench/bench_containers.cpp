// SPDX-License-Identifier: BSD-3-Clause
// Container costs per operation at 10, 100 and 10,000 elements. The
// "per_op" counter is the time of one insertion, lookup or positional read,
// so the figures of different sizes compare directly: a logarithmic tree
// stays within a small factor from 100 to 10,000 keys.
//
// The hash benchmarks draw their keys from long pseudo-random streams, the
// same length at every size: a short sequence repeated each iteration would
// be learnt by the branch predictor and make the small sizes look cheaper
// than any real mix of keys is.
#include <benchmark/benchmark.h>

#include <vector>

#include "containers/Hash.h"
#include "containers/List.h"

namespace {

constexpr int kStreamLength = 1 << 16;

class Random {
public:
    unsigned next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    unsigned m_state = 2463534242u;
};

// The keys 0 .. n-1 in a shuffled order.
std::vector<int> shuffledKeys(int n, Random& random)
{
    std::vector<int> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        keys[static_cast<size_t>(i)] = i;
    }
    for (int i = n - 1; i > 0; --i) {
        std::swap(keys[static_cast<size_t>(i)], keys[random.next() % static_cast<unsigned>(i + 1)]);
    }
    return keys;
}

// Shuffles of 0 .. n-1 one after the other, at least kStreamLength keys.
std::vector<std::vector<int>> insertionRuns(int n)
{
    Random random;
    std::vector<std::vector<int>> runs;
    for (int total = 0; total < kStreamLength; total += n) {
        runs.push_back(shuffledKeys(n, random));
    }
    return runs;
}

// kStreamLength keys drawn uniformly from 0 .. n-1.
std::vector<int> queryStream(int n)
{
    Random random;
    std::vector<int> keys(kStreamLength);
    for (int& key : keys) {
        key = static_cast<int>(random.next() % static_cast<unsigned>(n));
    }
    return keys;
}

void perOperation(benchmark::State& state, int operationsPerIteration)
{
    state.counters["per_op"] =
        benchmark::Counter(operationsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Hash<int, int> hashOf(const std::vector<int>& keys)
{
    Hash<int, int> h;
    for (int key : keys) {
        h[key] = key;
    }
    return h;
}

// Builds a hash from each shuffle in turn; freeing it is part of the cost.
void BM_HashInsert(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::vector<int>> runs = insertionRuns(n);
    size_t run = 0;
    for (auto _ : state) {
        Hash<int, int> h;
        for (int key : runs[run]) {
            h[key] = key;
        }
        benchmark::DoNotOptimize(h.GetCount());
        run = run + 1 < runs.size() ? run + 1 : 0;
    }
    perOperation(state, n);
}

// operator[] on present keys: the top-down search with its path recording.
void BM_HashFind(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Random random;
    Hash<int, int> h = hashOf(shuffledKeys(n, random));
    const std::vector<int> queries = queryStream(n);
    for (auto _ : state) {
        long sum = 0;
        for (int key : queries) {
            sum += h[key];
        }
        benchmark::DoNotOptimize(sum);
    }
    perOperation(state, kStreamLength);
}

// Lookup: the read-only search.
void BM_HashLookup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Random random;
    const Hash<int, int> h = hashOf(shuffledKeys(n, random));
    const std::vector<int> queries = queryStream(n);
    for (auto _ : state) {
        long sum = 0;
        int value = 0;
        for (int key : queries) {
            sum += h.Lookup(key, value) ? value : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    perOperation(state, kStreamLength);
}

// A run of appends followed by a read of every position: one index rebuild
// per run, then constant-time reads.
void BM_ListAppendThenRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        List<int> list;
        for (int i = 0; i < n; ++i) {
            list.Add(i);
        }
        long sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += list.GetAt(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    perOperation(state, n);
}

// Reads of every position of a list whose index is already built.
void BM_ListRead(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    List<int> list;
    for (int i = 0; i < n; ++i) {
        list.Add(i);
    }
    list.GetAt(0);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += list.GetAt(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    perOperation(state, n);
}

}  // namespace

BENCHMARK(BM_HashInsert)->Arg(10)->Arg(100)->Arg(10000);
BENCHMARK(BM_HashFind)->Arg(10)->Arg(100)->Arg(10000);
BENCHMARK(BM_HashLookup)->Arg(10)->Arg(100)->Arg(10000);
BENCHMARK(BM_ListAppendThenRead)->Arg(10)->Arg(100)->Arg(10000);
BENCHMARK(BM_ListRead)->Arg(10)->Arg(100)->Arg(10000);

BENCHMARK_MAIN();
