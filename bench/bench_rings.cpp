// SPDX-License-Identifier: BSD-3-Clause
// GetRings over every record of rdkit-data's SD files, of the fuzz corpus
// and of the costly cases in tests/data/ring-budget and tests/data/rings
// (median and worst record, which the label names), and on single
// molecules from the easy to those with too many cycles to list, which fall
// back to the smallest rings. A ladder of 45 squares has 1,035 cycles.
//
// The fuzz corpus is what fuzz/run.sh leaves in build-fuzz/ (its seeds and
// the molfile reader's corpus), or the folders in KELVANE_FUZZ_CORPUS,
// separated by ':'; an input to the molfile reader ends in 52 bytes of
// query arguments, which are cut off.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/SdCorpus.h"

namespace {

struct NamedMolecule {
    std::string name;
    CMolecule molecule;
};
using MoleculeSet = std::vector<NamedMolecule>;

void addMolecule(MoleculeSet& set, const std::string& name, const CString& text)
{
    RecordingMessageBox quiet;
    set.push_back({name, CMolecule()});
    if (!set.back().molecule.ParseLines(text)) {
        set.pop_back();
    }
}

CString readFile(const std::filesystem::path& path, size_t tailBytes = 0)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.resize(text.size() > tailBytes ? text.size() - tailBytes : text.size());
    return CString(text.data(), static_cast<int>(text.size()));
}

// Every file of folder, in byte order of the names; none when it is missing.
void addFolder(MoleculeSet& set, const std::filesystem::path& folder, size_t tailBytes)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        addMolecule(set, folder.filename().string() + "/" + file.filename().string(), readFile(file, tailBytes));
    }
}

// Parsed once; GetRings leaves a molecule as it is.
MoleculeSet& rdkitRecords()
{
    static MoleculeSet s_set = [] {
        MoleculeSet set;
        for (const kelvane::test::CorpusRecord& record : kelvane::test::loadSdCorpus()) {
            addMolecule(set, record.file + " #" + std::to_string(record.index), record.text);
        }
        return set;
    }();
    return s_set;
}

MoleculeSet& fuzzCorpus()
{
    static MoleculeSet s_set = [] {
        MoleculeSet set;
        const char* folders = std::getenv("KELVANE_FUZZ_CORPUS");
        if (folders) {
            std::string list = folders;
            for (size_t begin = 0, end; begin <= list.size(); begin = end + 1) {
                end = std::min(list.find(':', begin), list.size());
                addFolder(set, list.substr(begin, end - begin), 52);
            }
        } else {
            addFolder(set, KELVANE_SOURCE_DIR "/build-fuzz/seeds/records", 0);
            addFolder(set, KELVANE_SOURCE_DIR "/build-fuzz/corpus/molfile_reading", 52);
        }
        return set;
    }();
    return s_set;
}

MoleculeSet& ringBudgetCases()
{
    static MoleculeSet s_set = [] {
        MoleculeSet set;
        addFolder(set, KELVANE_SOURCE_DIR "/tests/data/ring-budget", 0);
        addFolder(set, KELVANE_SOURCE_DIR "/tests/data/rings", 0);
        return set;
    }();
    return s_set;
}

// Each record timed on its own; the counters give the median and the worst,
// the label names the worst.
void worstRecords(benchmark::State& state, MoleculeSet& (*set)())
{
    MoleculeSet& molecules = set();
    if (molecules.empty()) {
        state.SkipWithError("no records (rdkit-data not installed, or no fuzz corpus)");
        return;
    }
    std::vector<double> best(molecules.size(), 1e300);
    for (auto _ : state) {
        for (size_t m = 0; m < molecules.size(); ++m) {
            Hash<int, Array<int>> rings;
            const auto start = std::chrono::steady_clock::now();
            molecules[m].molecule.GetRings(rings);
            const auto stop = std::chrono::steady_clock::now();
            // Per record its fastest run, which is the least disturbed by the machine.
            best[m] = std::min(best[m], std::chrono::duration<double>(stop - start).count());
            benchmark::DoNotOptimize(rings.GetCount());
        }
    }
    const size_t worst = static_cast<size_t>(std::max_element(best.begin(), best.end()) - best.begin());
    state.SetLabel("worst: " + molecules[worst].name +
                   (molecules[worst].molecule.IsRingSearchComplete() ? " (complete)" : " (gave up)"));
    state.counters["records"] = static_cast<double>(molecules.size());
    state.counters["max_us"] = best[worst] * 1e6;
    std::sort(best.begin(), best.end());
    state.counters["median_us"] = best[best.size() / 2] * 1e6;
    state.counters["p90_us"] = best[best.size() * 9 / 10] * 1e6;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(molecules.size()));
}
BENCHMARK_CAPTURE(worstRecords, rdkit_data, rdkitRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worstRecords, fuzz_corpus, fuzzCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worstRecords, ring_budget_cases, ringBudgetCases)->Unit(benchmark::kMillisecond);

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
    return readFile(std::string(KELVANE_SOURCE_DIR "/examples/") + name);
}

CString phenanthrene()
{
    return molfile(14, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 5},
                        {8, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 7}});
}

// A ladder of rungs - 1 squares: rungs (rungs - 1) / 2 cycles.
CString ladder(int rungs)
{
    std::vector<std::pair<int, int>> bonds;
    for (int a = 1; a <= rungs; ++a) {
        bonds.emplace_back(a, rungs + a);
        if (a < rungs) {
            bonds.emplace_back(a, a + 1);
            bonds.emplace_back(rungs + a, rungs + a + 1);
        }
    }
    return molfile(2 * rungs, bonds);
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
BENCHMARK_CAPTURE(runGetRings, ladder45, ladder(45))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, ladder150, ladder(150))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, honeycomb5x5, honeycomb(5, 5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, honeycomb16x19, honeycomb(16, 19))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runGetRings, complete45, complete(45))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
