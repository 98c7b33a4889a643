// SPDX-License-Identifier: BSD-3-Clause
#include "app/InfoCommand.h"

#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "app/ArgumentParser.h"
#include "app/ExitStatus.h"
#include "app/InputFile.h"
#include "app/JsonReportFormat.h"
#include "app/OrderedPool.h"
#include "app/PlainReportFormat.h"
#include "app/ProgressLine.h"
#include "app/RangePool.h"
#include "app/RecordInput.h"
#include "app/RecordProcessor.h"
#include "app/SdFileRanges.h"
#include "molecule/SdRecordReader.h"
#include "app/StopRequest.h"

namespace {

// Reads the records of the given files on several threads and reports them as text or JSON. A
// command declares its options, calls parseBatch and then runBatch, which sets up one
// RecordProcessor per worker and goes through the files. reportFile sends each file to
// reportRanges or reportStream; both pass finished BatchOutputs to deliver, which writes them and
// adds up m_records and m_failures. A stop request is looked at between files, while streaming and
// before each delivery. At the end runBatch turns signal, write errors and failures into the exit
// status.
const char kHelp[] =
    "Usage: kelvane info [OPTIONS] FILE...\n"
    "\n"
    "Reports every record of molfiles and SD files, gzip-compressed or not:\n"
    "its name, atom and bond counts, formula, Hill formula, net charge,\n"
    "molecular weight (3 decimals) and number of rings. FILE '-' reads\n"
    "standard input. Messages go to standard error, prefixed with the file\n"
    "and record number; reading goes on with the next record.\n"
    "\n"
    "The formula lists the elements heavier than neon first, then neon and\n"
    "the lighter ones (hydrogen among them) and any symbol that is no\n"
    "element, each group in the byte order of the symbols: Na5P3O10. The\n"
    "Hill formula gives carbon, then hydrogen, then the rest alphabetically,\n"
    "or all alphabetically without carbon: Na5O10P3. Labelled atoms count\n"
    "under their element (D and T under H) and weigh their isotope's mass.\n"
    "\n"
    "Read from each record: the counts line, each atom's coordinates, symbol,\n"
    "mass difference, charge and valence, each bond's atoms and type, and the\n"
    "M  CHG, M  RAD and M  ISO lines. Implicit hydrogens follow the valences of\n"
    "the main-group elements from boron to bismuth (metals get none); aromatic\n"
    "bonds count as their Kekule form, query bonds (types 5 to 8) as single\n"
    "bonds, each with a warning. Ignored: aliases, atom lists, stereo, the\n"
    "atom line's hydrogen count, other property lines; z coordinates are only\n"
    "stored. A V3000 record is an error (\"V3000 version is not supported\").\n"
    "\n"
    "The rings are every simple cycle, once per set of atoms, the envelopes\n"
    "of fused rings included, whatever the order of the bond lines: caffeine\n"
    "has 3, cholesterol 10. A molecule with too many cycles to list (over\n"
    "1,000; no drug-like one) gets the smallest set of smallest rings\n"
    "instead, and says so (\"rings_complete\": false in JSON).\n"
    "\n"
    "In JSON, a record with S-groups gives \"sgroups\", the count of those that\n"
    "are not the library's, and the groups it carries as the library's data\n"
    "S-groups (groups -o writes them) as \"methods\", the way groups --json\n"
    "gives them.\n"
    "\n"
    "Options:\n"
    "      --json      one JSON object per record per line (JSON Lines)\n"
    "      --rings     each ring by user numbers\n"
    "      --bonds     each bond: user numbers and symbols of its ends, order\n"
    "  -j, --jobs N    read records on N threads (default: the number of cores)\n"
    "  -q, --quiet     no progress line\n"
    "  -h, --help      show this help\n"
    "\n"
    "SIGINT or SIGTERM ends the run after the line being written.\n"
    "\n"
    "Exit status: 0 all records read, 1 some record failed or a file held no\n"
    "record, 2 usage error or a file that cannot be read, 130 or 143 stopped\n"
    "by SIGINT or SIGTERM.\n";

// A batch closes at whichever limit comes first.
constexpr size_t kBatchRecords = 32;
constexpr size_t kBatchBytes = size_t(256) << 10;
constexpr long kMaxJobs = 1024;

long defaultJobs()
{
    // hardware_concurrency may return 0 when the number is unknown, but at least one worker is
    // needed.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<long>(cores);
}

}  // namespace

// Defined where ProgressLine and RecordProcessor are complete types, which unique_ptr needs to
// delete them.
InfoCommand::InfoCommand() = default;
InfoCommand::~InfoCommand() = default;

const char* InfoCommand::Summary() const
{
    return "report formula, weight, rings and bonds of molfiles and SD files";
}

int InfoCommand::Run(int count, char** arguments, int first)
{
    ArgumentParser args;
    args.AddFlag("--rings");
    args.AddFlag("--bonds");
    Batch batch;
    long jobs = 1;
    int status = exit_status::kSuccess;
    if (!parseBatch(args, count, arguments, first, kHelp, batch, jobs, status)) {
        return status;
    }
    batch.options.rings = args.Has("--rings");
    batch.options.bonds = args.Has("--bonds");
    return runBatch(batch, static_cast<int>(jobs));
}

// Adds the options shared by the batch commands to those the caller has declared, then parses.
// False means the caller returns status at once, which is success after --help; on true, status
// carries no result.
bool InfoCommand::parseBatch(ArgumentParser& args, int count, char** arguments, int first, const char* help,
                             Batch& batch, long& jobs, int& status) const
{
    args.AddFlag("--json");
    args.AddFlag("--quiet", "-q");
    args.AddFlag("--help", "-h");
    args.AddOption("--jobs", "-j");
    status = exit_status::kUsage;
    if (!args.Parse(count, arguments, first)) {
        status = usageError(args.Error());
        return false;
    }
    // Tested before the operands, so --help works without a FILE, but after Parse, so an unknown
    // option beside it is still a usage error.
    if (args.Has("--help")) {
        std::fputs(help, stdout);
        status = exit_status::kSuccess;
        return false;
    }
    if (args.Operands().empty()) {
        status = usageError("no FILE given");
        return false;
    }
    // The default stands unless --jobs is given; 0, 1025 or "4x" end in the usage error.
    jobs = defaultJobs();
    if (args.Has("--jobs") && !ArgumentParser::ParsePositive(args.Value("--jobs"), kMaxJobs, jobs)) {
        status = usageError("--jobs needs a number from 1 to " + std::to_string(kMaxJobs));
        return false;
    }
    batch.json = args.Has("--json");
    batch.quiet = args.Has("--quiet");
    batch.files = args.Operands();
    return true;
}

int InfoCommand::runBatch(const Batch& batch, int jobs)
{
    JsonReportFormat json;
    PlainReportFormat plain;
    const ReportFormat& format = batch.json ? static_cast<const ReportFormat&>(json) : plain;
    m_jobs = jobs;
    m_side = batch.side;
    m_silent = batch.silent;
    // One processor per job, picked by worker number in the lambdas below, so that workers do not
    // share one.
    for (int i = 0; i < jobs; ++i) {
        m_processors.push_back(std::make_unique<RecordProcessor>(batch.options, format));
    }
    m_outputIsTerminal = isatty(STDOUT_FILENO) != 0;
    if (!m_outputIsTerminal) {
        // setvbuf has to come before anything is written to stdout. A file or pipe gets full
        // buffering; a terminal keeps its default.
        std::setvbuf(stdout, nullptr, _IOFBF, size_t(1) << 16);
    }
    m_progress = std::make_unique<ProgressLine>(!batch.quiet && isatty(STDERR_FILENO) != 0);
    StopRequest::Install();

    bool filesRead = true;
    for (const std::string& path : batch.files) {
        if (StopRequest::Requested()) {
            break;
        }
        // reportFile stands first in the && so that a failed file does not keep later ones from
        // being read.
        filesRead = reportFile(path) && filesRead;
    }
    m_progress->Hide();
    if (StopRequest::Signal() != 0) {
        // The shell convention: SIGINT (2) gives 130 and SIGTERM (15) gives 143. Returning here
        // lets a signal outrank the failures checked below.
        return 128 + StopRequest::Signal();
    }
    // fflush pushes out what is still buffered, and ferror catches an earlier failed write that
    // this flush may not show.
    const bool sideWritten = !m_side || (std::fflush(m_side) == 0 && !std::ferror(m_side));
    if (!sideWritten) {
        complain(std::string("kelvane ") + Name() + ": cannot write the output file");
    }
    // Comes before the failure count, so an unreadable file gives 2 even when some records failed
    // too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !filesRead || !sideWritten) {
        return exit_status::kUsage;
    }
    return m_failures > 0 ? exit_status::kRecordFailed : exit_status::kSuccess;
}

// False stands for a file that could not be opened or fully read. A file without records returns
// true and counts as one failure, so by itself it leads to status 1, not 2.
bool InfoCommand::reportFile(const std::string& path)
{
    InputFile input;
    if (!input.Open(path)) {
        complain(std::string("kelvane ") + Name() + ": cannot open " + input.Label() + ": " + input.Reason());
        return false;
    }
    m_progress->SetFile(input.Label(), input.Size());
    std::string failure;
    const long records = RecordInput::ReadableInRanges(input) ? reportRanges(input, failure) : reportStream(input, failure);
    if (!failure.empty()) {
        complain(std::string("kelvane ") + Name() + ": cannot read " + input.Label() + ": " + failure);
        return false;
    }
    // After a stop, zero records may only mean that none were reached.
    if (records == 0 && !StopRequest::Requested()) {
        complain(input.Label() + ": no molfile records");
        ++m_failures;
    }
    return true;
}

// The workers read the file themselves, one range at a time. Records are numbered within their
// range at first, and the pool supplies the number of the range's first record when they are
// processed.
long InfoCommand::reportRanges(InputFile& input, std::string& failure)
{
    SdFileRanges ranges(input.Descriptor(), static_cast<uint64_t>(input.Size()), m_jobs);
    const std::string& file = input.Label();
    // No more threads than ranges: 3 ranges with 8 jobs run on 3 threads.
    const int threads = static_cast<int>(ranges.Count() < m_jobs ? ranges.Count() : m_jobs);
    RangePool pool(
        threads, [&](int worker, long range) { return ranges.Read(worker, range); },
        [&](int worker, long firstNumber, BatchOutput& output) {
            RecordProcessor& processor = *m_processors[static_cast<size_t>(worker)];
            for (long i = 0; i < ranges.RecordCount(worker); ++i) {
                SdRecord& record = ranges.RecordAt(worker, i);
                // Turns the number within the range into the number within the file: record 3 of a
                // range starting at 101 becomes 103.
                record.number += firstNumber - 1;
                processor.Process(file, record, output);
            }
        },
        [&](const BatchOutput& output, long range) { deliver(output, static_cast<long long>(ranges.EndOf(range))); });
    const long records = pool.Run(ranges.Count());
    failure = ranges.Failure();
    return records;
}

// The calling thread reads the input, cuts the records into batches and submits them for the
// workers to process. A failure midway still returns the count of records read before it.
long InfoCommand::reportStream(InputFile& input, std::string& failure)
{
    OrderedPool pool(
        m_jobs,
        [&](int worker, const RecordBatch& batch, BatchOutput& output) {
            for (const SdRecord& record : batch.records) {
                m_processors[static_cast<size_t>(worker)]->Process(batch.file, record, output);
            }
        },
        [&](const BatchOutput& output) { deliver(output, input.Consumed()); });
    RecordInput reader(input);
    RecordBatch batch;
    batch.file = input.Label();
    size_t bytes = 0;
    long records = 0;
    SdRecord record;
    while (!StopRequest::Requested() && reader.Next(record)) {
        ++records;
        // Measured before the move below takes the text away.
        bytes += static_cast<size_t>(record.text.GetLength());
        batch.records.push_back(std::move(record));
        // The last record may carry a batch over the limit: with records of 100,000 bytes the
        // third closes it, at 300,000 bytes against 262,144.
        if (batch.records.size() >= kBatchRecords || bytes >= kBatchBytes) {
            pool.Submit(std::move(batch));
            // A moved-from batch has no dependable content, so a fresh one gets the label again.
            batch = RecordBatch();
            batch.file = input.Label();
            bytes = 0;
        }
    }
    if (!batch.records.empty()) {
        pool.Submit(std::move(batch));
    }
    pool.Drain();
    failure = reader.Failed() ? input.Reason() : std::string();
    return records;
}

// After a stop nothing more is written, so what was written ends at a line
// end.
void InfoCommand::deliver(const BatchOutput& output, long long bytesDone)
{
    if (StopRequest::Requested()) {
        return;
    }
    // Text on the same terminal would run into the progress line. With stdout elsewhere and no
    // messages, the line can stay.
    if (m_outputIsTerminal || output.HasMessages()) {
        m_progress->Hide();
    }
    output.WriteTo(m_silent ? nullptr : stdout, stderr, m_side);
    m_records += output.Records();
    m_failures += output.Failures();
    if (std::ferror(stdout) || (m_side && std::ferror(m_side))) {
        // Nothing more can arrive; the tool says so on the way out.
        StopRequest::Request();
    }
    m_progress->Update(m_records, bytesDone);
}

void InfoCommand::complain(const std::string& text)
{
    m_progress->Hide();
    // Flushed so that reports already written to stdout come out before the message.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
}
