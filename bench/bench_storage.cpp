// SPDX-License-Identifier: BSD-3-Clause
// Compress and Decompress of the example molfiles against the bare libbz2
// buffer calls on the same bytes: the difference is the armour and the
// bookkeeping around bzip2.

#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "storage/CompressedString.h"

namespace {

// Measures what CompressedString adds to bzip2 by timing both on the same example texts. Each
// sample is loaded and compressed once before timing starts, and that compressed text is what the
// Decompress benchmarks feed back in. The benchmarks are registered at run time because their
// number and names depend on the files found: one group sums over all the samples, another takes
// them singly. Registration must come before the run, and each benchmark owns a copy of its data.
struct Sample {
    std::string name;
    CString plain;
    CString compressed;
};

// Binary mode keeps line ends as stored, so the byte counts match the file. A file that does not
// open gives an empty string.
CString readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return CString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Compresses in place, then copies the stored text out from position 0, with INT_MAX as a bound no
// length exceeds.
CString compressedForm(const CString& plain)
{
    CompressedString storage(plain);
    storage.Compress();
    CString text;
    storage.CopyFragment(text, 0, INT_MAX);
    return text;
}

std::vector<Sample> loadSamples()
{
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KELVANE_SOURCE_DIR) / "examples", error)) {
        if (entry.path().extension() == ".mol") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the benchmarks in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Sample> samples;
    for (const auto& file : files) {
        const CString plain = readFile(file);
        samples.push_back({file.stem().string(), plain, compressedForm(plain)});
    }
    return samples;
}

// The bare compression call with the buffer the library sizes.
void bareCompress(const CString& plain)
{
    const unsigned int n = static_cast<unsigned int>(plain.GetLength());
    // Goes in as the capacity and comes back as the compressed size: 2,000 bytes of text get a
    // 3,024-byte buffer.
    unsigned int length = n + 1024;
    std::unique_ptr<char[]> out(new char[length]);
    // The cast is needed because the C interface takes a non-const source, which it only reads.
    // The 1 selects the smallest block size.
    const int result =
        BZ2_bzBuffToBuffCompress(out.get(), &length, const_cast<char*>(plain.GetString()), n, 1, 0, 0);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(out.get());
}

// The bare decompression call on the already decoded stream.
void bareDecompress(std::string& stream, unsigned int capacity)
{
    // Allocated on each call, so the allocation counts towards the bare time.
    std::unique_ptr<char[]> out(new char[capacity]);
    unsigned int length = capacity;
    const int result = BZ2_bzBuffToBuffDecompress(out.get(), &length, stream.data(),
                                                  static_cast<unsigned int>(stream.size()), 0, 0);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(out.get());
}

std::string bareStream(const CString& plain)
{
    unsigned int length = static_cast<unsigned int>(plain.GetLength()) + 1024;
    std::string out(length, '\0');
    BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(plain.GetString()),
                             static_cast<unsigned int>(plain.GetLength()), 1, 0, 0);
    // Cuts the buffer to the bytes written; leftover zeros would also inflate the output capacity,
    // which callers derive from the stream's size.
    out.resize(length);
    return out;
}

// The lambdas capture by value because they run after this function has returned and the caller's
// temporary vector is gone.
void registerAll(const std::vector<Sample>& samples)
{
    int64_t totalBytes = 0;
    for (const Sample& s : samples) {
        // Plain bytes serve as the measure in both directions, so compression and decompression
        // rates compare directly.
        totalBytes += s.plain.GetLength();
    }
    benchmark::RegisterBenchmark("Compress/all", [samples, totalBytes](benchmark::State& state) {
        for (auto _ : state) {
            for (const Sample& s : samples) {
                // Compress changes the object, so every pass needs a fresh one; building it is
                // timed too.
                CompressedString storage(s.plain);
                benchmark::DoNotOptimize(storage.Compress());
            }
        }
        state.SetBytesProcessed(state.iterations() * totalBytes);
    });
    benchmark::RegisterBenchmark("BareCompress/all", [samples, totalBytes](benchmark::State& state) {
        for (auto _ : state) {
            for (const Sample& s : samples) {
                bareCompress(s.plain);
            }
        }
        state.SetBytesProcessed(state.iterations() * totalBytes);
    });
    benchmark::RegisterBenchmark("Decompress/all", [samples, totalBytes](benchmark::State& state) {
        for (auto _ : state) {
            for (const Sample& s : samples) {
                CompressedString storage(s.compressed);
                benchmark::DoNotOptimize(storage.Decompress());
            }
        }
        state.SetBytesProcessed(state.iterations() * totalBytes);
    });
    // Prepared here so that no compression falls inside the decompression timing.
    std::vector<std::string> streams;
    for (const Sample& s : samples) {
        streams.push_back(bareStream(s.plain));
    }
    // Mutable because bareDecompress needs a non-const stream to get a char pointer from it.
    benchmark::RegisterBenchmark("BareDecompress/all", [streams, totalBytes](benchmark::State& state) mutable {
        for (auto _ : state) {
            for (std::string& stream : streams) {
                // The same first capacity as the library: ten times the stream.
                bareDecompress(stream, static_cast<unsigned int>(stream.size() * 10));
            }
        }
        state.SetBytesProcessed(state.iterations() * totalBytes);
    });
    // The single-sample benchmarks report time only, without a byte rate.
    for (const Sample& s : samples) {
        benchmark::RegisterBenchmark(("Compress/" + s.name).c_str(), [s](benchmark::State& state) {
            for (auto _ : state) {
                CompressedString storage(s.plain);
                benchmark::DoNotOptimize(storage.Compress());
            }
        });
        benchmark::RegisterBenchmark(("BareCompress/" + s.name).c_str(), [s](benchmark::State& state) {
            for (auto _ : state) {
                bareCompress(s.plain);
            }
        });
        benchmark::RegisterBenchmark(("Decompress/" + s.name).c_str(), [s](benchmark::State& state) {
            for (auto _ : state) {
                CompressedString storage(s.compressed);
                benchmark::DoNotOptimize(storage.Decompress());
            }
        });
        // The stream is compressed once, when the capture is initialised, and then belongs to the
        // lambda.
        benchmark::RegisterBenchmark(("BareDecompress/" + s.name).c_str(),
                                     [stream = bareStream(s.plain)](benchmark::State& state) mutable {
                                         for (auto _ : state) {
                                             bareDecompress(stream, static_cast<unsigned int>(stream.size() * 10));
                                         }
                                     });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    registerAll(loadSamples());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
