// Reading speed over every record of rdkit-data's SD files: the floor of
// splitting each record into lines, against ParseLines with the formula and
// the weight. Items are records.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "bench/SdRecords.h"
#include "containers/Array.h"
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"

namespace {

const std::vector<kelvane::SdRecord>& records()
{
    static const std::vector<kelvane::SdRecord> s_records = kelvane::loadSdRecords();
    return s_records;
}

bool haveRecords(benchmark::State& state)
{
    if (records().empty()) {
        state.SkipWithError("no SD records: is rdkit-data installed?");
        return false;
    }
    return true;
}

// The line split every reader pays: each record's lines as strings of their
// own, in the container the reader's interface hands them over in.
void BM_SplitLines(benchmark::State& state)
{
    if (!haveRecords(state)) {
        return;
    }
    for (auto _ : state) {
        for (const kelvane::SdRecord& record : records()) {
            const char* p = record.text.GetString();
            const char* const end = p + record.text.GetLength();
            int newlines = 0;
            for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(end - q))));
                 ++q) {
                ++newlines;
            }
            Array<CString> lines(newlines + 1);
            while (p < end) {
                const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                const char* lineEnd = stop ? stop : end;
                lines.Add(CString(p, static_cast<int>(lineEnd - p)));
                p = stop ? stop + 1 : end;
            }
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
        for (const kelvane::SdRecord& record : records()) {
            lines.clear();
            const char* p = record.text.GetString();
            const char* const end = p + record.text.GetLength();
            while (p < end) {
                const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                const char* lineEnd = stop ? stop : end;
                lines.emplace_back(p, static_cast<size_t>(lineEnd - p));
                p = stop ? stop + 1 : end;
            }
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
        for (const kelvane::SdRecord& record : records()) {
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
