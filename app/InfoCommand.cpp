#include "app/InfoCommand.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <thread>
#include <unistd.h>

#include "app/ArgumentParser.h"
#include "app/ExitStatus.h"
#include "app/InputFile.h"
#include "app/JsonReportFormat.h"
#include "app/PlainReportFormat.h"
#include "app/ProgressLine.h"
#include "app/RecordProcessor.h"
#include "app/SdRecordReader.h"

namespace {

const char kHelp[] =
    "Usage: kelvane info [OPTIONS] FILE...\n"
    "\n"
    "Reports every record of molfiles and SD files: its name, atom and bond\n"
    "counts, formula, Hill formula, molecular weight (3 decimals) and number\n"
    "of rings. FILE '-' reads standard input. Messages go to standard error,\n"
    "prefixed with the file and record number; reading goes on with the next\n"
    "record.\n"
    "\n"
    "Options:\n"
    "      --json      one JSON object per record per line (JSON Lines)\n"
    "      --rings     each ring by user numbers\n"
    "      --bonds     each bond: user numbers and symbols of its ends, order\n"
    "  -j, --jobs N    read records on N threads (default: the number of cores)\n"
    "  -q, --quiet     no progress line\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 all records read, 1 some record failed, 2 usage error or\n"
    "a file that cannot be read.\n";

// A batch closes at whichever limit comes first.
constexpr size_t kBatchRecords = 32;
constexpr size_t kBatchBytes = size_t(256) << 10;
constexpr long kMaxJobs = 1024;

long defaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<long>(cores);
}

}  // namespace

const char* InfoCommand::Summary() const
{
    return "report formula, weight, rings and bonds of molfiles and SD files";
}

int InfoCommand::Run(int count, char** arguments, int first)
{
    ArgumentParser args;
    args.AddFlag("--json");
    args.AddFlag("--rings");
    args.AddFlag("--bonds");
    args.AddFlag("--quiet", "-q");
    args.AddFlag("--help", "-h");
    args.AddOption("--jobs", "-j");
    if (!args.Parse(count, arguments, first)) {
        return usageError(args.Error());
    }
    if (args.Has("--help")) {
        std::fputs(kHelp, stdout);
        return exit_status::kSuccess;
    }
    if (args.Operands().empty()) {
        return usageError("no FILE given");
    }
    long jobs = defaultJobs();
    if (args.Has("--jobs") && !ArgumentParser::ParsePositive(args.Value("--jobs"), kMaxJobs, jobs)) {
        return usageError("--jobs needs a number from 1 to " + std::to_string(kMaxJobs));
    }

    return report(args, static_cast<int>(jobs));
}

int InfoCommand::report(const ArgumentParser& args, int jobs)
{
    InfoOptions options;
    options.rings = args.Has("--rings");
    options.bonds = args.Has("--bonds");
    JsonReportFormat json;
    PlainReportFormat plain;
    const ReportFormat& format = args.Has("--json") ? static_cast<const ReportFormat&>(json) : plain;
    std::vector<std::unique_ptr<RecordProcessor>> processors;
    for (int i = 0; i < jobs; ++i) {
        processors.push_back(std::make_unique<RecordProcessor>(options, format));
    }

    const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
    if (!outputIsTerminal) {
        std::setvbuf(stdout, nullptr, _IOFBF, size_t(1) << 16);
    }
    ProgressLine progress(!args.Has("--quiet") && isatty(STDERR_FILENO) != 0);
    long records = 0;
    long failures = 0;
    OrderedPool pool(
        jobs,
        [&](int worker, const RecordBatch& batch, BatchOutput& output) {
            for (const SdRecord& record : batch.records) {
                processors[static_cast<size_t>(worker)]->Process(batch.file, record, output);
            }
        },
        [&](const BatchOutput& output) {
            if (outputIsTerminal || output.HasMessages()) {
                progress.Hide();
            }
            output.WriteTo(stdout, stderr);
            records += output.Records();
            failures += output.Failures();
            progress.Update(records);
        });

    bool filesRead = true;
    for (const std::string& path : args.Operands()) {
        filesRead = submitFile(path, pool, progress) && filesRead;
    }
    pool.Drain();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        error("cannot write the standard output");
        return exit_status::kUsage;
    }
    if (!filesRead) {
        return exit_status::kUsage;
    }
    return failures > 0 ? exit_status::kRecordFailed : exit_status::kSuccess;
}

bool InfoCommand::submitFile(const std::string& path, OrderedPool& pool, ProgressLine& progress)
{
    InputFile input;
    const bool opened = input.Open(path);
    const int readError = opened ? submitRecords(input, pool) : 0;
    if (opened && readError == 0) {
        return true;
    }
    // The complaint comes after the reports of the records before it.
    pool.Drain();
    progress.Hide();
    std::fflush(stdout);
    error(opened ? "cannot read " + input.Label() + ": " + std::strerror(readError)
                 : "cannot open " + input.Label() + ": " + input.Reason());
    return false;
}

int InfoCommand::submitRecords(InputFile& input, OrderedPool& pool)
{
    SdRecordReader reader(input.Handle());
    RecordBatch batch;
    batch.file = input.Label();
    size_t bytes = 0;
    SdRecord record;
    while (reader.Next(record)) {
        bytes += record.text.size();
        batch.records.push_back(std::move(record));
        if (batch.records.size() >= kBatchRecords || bytes >= kBatchBytes) {
            pool.Submit(std::move(batch));
            batch = RecordBatch();
            batch.file = input.Label();
            bytes = 0;
        }
    }
    if (!batch.records.empty()) {
        pool.Submit(std::move(batch));
    }
    return reader.ErrorNumber();
}
