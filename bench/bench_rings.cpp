// GetRings over every record of rdkit-data's SD files (median and worst
// record), and on single molecules from the easy to those that use up the
// walk's budget and fall back to the smallest rings.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/SdCorpus.h"

namespace {

// Parsed once; GetRings leaves a molecule as it is.
std::vector<CMolecule>& corpus()
{
    static std::vector<CMolecule> s_molecules = [] {
        std::vector<CMolecule> molecules;
        for (const kelvane::test::CorpusRecord& record : kelvane::test::loadSdCorpus()) {
            molecules.emplace_back();
            molecules.back().ParseLines(record.text);
        }
        return molecules;
    }();
    return s_molecules;
}

// Each record timed on its own; the counters give the median and the worst.
void BM_GetRingsPerRecord(benchmark::State& state)
{
    std::vector<CMolecule>& molecules = corpus();
    if (molecules.empty()) {
        state.SkipWithError("no SD records: is rdkit-data installed?");
        return;
    }
    std::vector<std::vector<double>> seconds(molecules.size());
    for (auto _ : state) {
        for (size_t m = 0; m < molecules.size(); ++m) {
            Hash<int, Array<int>> rings;
            const auto start = std::chrono::steady_clock::now();
            molecules[m].GetRings(rings);
            const auto stop = std::chrono::steady_clock::now();
            seconds[m].push_back(std::chrono::duration<double>(stop - start).count());
            benchmark::DoNotOptimize(rings.GetCount());
        }
    }
    // Per record its fastest run, which is the least disturbed by the machine.
    std::vector<double> best;
    for (std::vector<double>& runs : seconds) {
        best.push_back(*std::min_element(runs.begin(), runs.end()));
    }
    std::sort(best.begin(), best.end());
    state.counters["median_us"] = best[best.size() / 2] * 1e6;
    state.counters["p90_us"] = best[best.size() * 9 / 10] * 1e6;
    state.counters["max_us"] = best.back() * 1e6;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(molecules.size()));
}
BENCHMARK(BM_GetRingsPerRecord)->Unit(benchmark::kMillisecond);

CString molfile(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    std::string text = "bench\n\n\n";
    char line[96];
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atomCount,
                  static_cast<int>(bonds.size()));
    text += line;
    for (int a = 0; a < atomCount; ++a) {
        text += "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n";
    }
    for (const auto& bond : bonds) {
        std::snprintf(line, sizeof line, "%3d%3d  1  0\n", bond.first, bond.second);
        text += line;
    }
    text += "M  END\n";
    return CString(text.data(), static_cast<int>(text.size()));
}

CString exampleFile(const char* name)
{
    std::ifstream in(std::string(KELVANE_SOURCE_DIR "/examples/") + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CString(text.data(), static_cast<int>(text.size()));
}

CString phenanthrene()
{
    return molfile(14, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 5},
                        {8, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 7}});
}

// A honeycomb patch of rows x columns hexagons drawn as a brick wall.
CString honeycomb(int rows, int columns)
{
    const int width = 2 * columns + 1;
    std::vector<std::pair<int, int>> bonds;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < width; ++c) {
            const int atom = r * width + c + 1;
            if (c + 1 < width) {
                bonds.emplace_back(atom, atom + 1);
            }
            if (r < rows && (r + c) % 2 == 0) {
                bonds.emplace_back(atom, atom + width);
            }
        }
    }
    return molfile((rows + 1) * width, bonds);
}

CString chain(int atomCount, bool closed)
{
    std::vector<std::pair<int, int>> bonds;
    for (int a = 1; a < atomCount; ++a) {
        bonds.emplace_back(a, a + 1);
    }
    if (closed) {
        bonds.emplace_back(atomCount, 1);
    }
    return molfile(atomCount, bonds);
}

// Every pair of atomCount atoms bonded: the densest graph the reader takes.
CString complete(int atomCount)
{
    std::vector<std::pair<int, int>> bonds;
    for (int a = 1; a <= atomCount; ++a) {
        for (int b = a + 1; b <= atomCount; ++b) {
            bonds.emplace_back(a, b);
        }
    }
    return molfile(atomCount, bonds);
}

void runGetRings(benchmark::State& state, const CString& text)
{
    RecordingMessageBox quiet;
    CMolecule molecule;
    if (!molecule.ParseLines(text)) {
        state.SkipWithError("the molfile does not read");
        return;
    }
    int ringCount = 0;
    for (auto _ : state) {
        Hash<int, Array<int>> rings;
        molecule.GetRings(rings);
        ringCount = rings.GetCount();
    }
    state.counters["rings"] = ringCount;
    state.counters["complete"] = molecule.IsRingSearchComplete() ? 1 : 0;
}

BENCHMARK_CAPTURE(runGetRings, phenanthrene, phenanthrene())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runGetRings, cholesterol, exampleFile("cholesterol.mol"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runGetRings, chain999, chain(999, false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, ring999, chain(999, true))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, honeycomb5x5, honeycomb(5, 5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, honeycomb16x19, honeycomb(16, 19))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, complete45, complete(45))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
