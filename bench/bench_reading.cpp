// SPDX-License-Identifier: BSD-3-Clause
// Reading speed over every record of rdkit-data's SD files: the plain split
// of each record into line strings, against ParseLines with the formula and
// the weight (target: at most 2.5 times the split). Items are records.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "containers/Array.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/SdCorpus.h"

namespace {

const std::vector<kelvane::test::CorpusRecord>& records()
{
    static const std::vector<kelvane::test::CorpusRecord> s_records = kelvane::test::loadSdCorpus();
    return s_records;
}

// Calls take(begin, end) for each line of text, without its '\n'.
template <class Take>
void forEachLine(const CString& text, Take take)
{
    const char* p = text.GetString();
    const char* const end = p + text.GetLength();
    while (p < end) {
        const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = stop ? stop : end;
        take(p, lineEnd);
        p = stop ? stop + 1 : end;
    }
}

bool haveRecords(benchmark::State& state)
{
    if (records().empty()) {
        state.SkipWithError("no SD records: is rdkit-data installed?");
        return false;
    }
    return true;
}

// The plain line split: each record's lines as strings of their own, in the
// container the reader's private interface takes them in. ParseLines itself
// reads views of the lines and makes none of these strings.
void BM_SplitLines(benchmark::State& state)
{
    if (!haveRecords(state)) {
        return;
    }
    for (auto _ : state) {
        for (const kelvane::test::CorpusRecord& record : records()) {
            const char* const text = record.text.GetString();
            Array<CString> lines(static_cast<int>(std::count(text, text + record.text.GetLength(), '\n')) + 1);
            forEachLine(record.text, [&lines](const char* begin, const char* lineEnd) {
                lines.Add(CString(begin, static_cast<int>(lineEnd - begin)));
            });
            benchmark::DoNotOptimize(lines.GetSize());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records().size()));
}
BENCHMARK(BM_SplitLines);

// The bare scan for line ends, without a string per line.
void BM_SplitLineViews(benchmark::State& state)
{
    if (!haveRecords(state)) {
        return;
    }
    std::vector<std::string_view> lines;
    for (auto _ : state) {
        for (const kelvane::test::CorpusRecord& record : records()) {
            lines.clear();
            forEachLine(record.text, [&lines](const char* begin, const char* lineEnd) {
                lines.emplace_back(begin, static_cast<size_t>(lineEnd - begin));
            });
            benchmark::DoNotOptimize(lines.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records().size()));
}
BENCHMARK(BM_SplitLineViews);

void BM_ParseFormulaWeight(benchmark::State& state)
{
    if (!haveRecords(state)) {
        return;
    }
    RecordingMessageBox messages;
    for (auto _ : state) {
        for (const kelvane::test::CorpusRecord& record : records()) {
            CMolecule molecule;
            benchmark::DoNotOptimize(molecule.ParseLines(record.text));
            benchmark::DoNotOptimize(molecule.GetFormula());
            benchmark::DoNotOptimize(molecule.GetMolWt());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records().size()));
    if (!messages.texts().empty()) {
        state.SkipWithError("a record showed a message");
    }
}
BENCHMARK(BM_ParseFormulaWeight);

}  // namespace

BENCHMARK_MAIN();
