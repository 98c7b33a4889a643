// SPDX-License-Identifier: BSD-3-Clause
#include "app/draw/DrawCommand.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <QGuiApplication>

#include "app/ArgumentParser.h"
#include "app/BatchOutput.h"
#include "app/ExitStatus.h"
#include "app/InputFile.h"
#include "app/MessageCollector.h"
#include "app/MoleculeReader.h"
#include "app/ProcessPool.h"
#include "app/ProgressLine.h"
#include "app/RecordInput.h"
#include "molecule/SdRecordReader.h"
#include "app/StopRequest.h"
#include "app/StyleOptions.h"
#include "app/draw/PictureWriter.h"
#include "molecule/CMolecule.h"

namespace {

// This is a printf format: its one %s takes the style options' help lines, so a literal percent
// sign added here would have to be doubled.
const char kHelp[] =
    "Usage: kelvane draw [OPTIONS] FILE -o OUT\n"
    "       kelvane draw [OPTIONS] FILE -o DIR/\n"
    "\n"
    "Draws one record of a molfile or SD file (FILE '-' reads standard input)\n"
    "into OUT, a PNG, SVG or PDF picture by its extension; OUT '-' writes the\n"
    "picture to standard output. With a directory (a name ending in '/' or an\n"
    "existing directory) every record is drawn into it, as N-NAME.png (N the\n"
    "record number, padded with zeros to the width of the file's record count;\n"
    "NAME the record's name, each character other than letters, digits and\n"
    "'._+-' written as '_'), or N.png for a record without a name.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT  the picture (.png, .svg or .pdf), '-' or a directory\n"
    "      --format F    png, svg or pdf: for '-' and directories (default\n"
    "                    png), and over OUT's extension\n"
    "      --size WxH    the size in pixels; SVG and PDF take the same size at\n"
    "                    96 pixels per inch. Without it the size follows the\n"
    "                    molecule: 40 pixels per average bond, each side from\n"
    "                    120 to 2400\n"
    "      --numbers     atom user numbers instead of element labels\n"
    "%s"
    "      --record N    the record to draw, counted from 1 (default 1)\n"
    "  -j, --jobs N      draw a directory's records in N processes (default:\n"
    "                    the number of cores)\n"
    "  -q, --quiet       no progress line\n"
    "  -h, --help        show this help\n"
    "\n"
    "A molecule whose atoms all stand at one point (a file without 2D\n"
    "coordinates) is drawn with a warning.\n"
    "\n"
    "SIGINT or SIGTERM ends a directory's drawing after the pictures being\n"
    "written.\n"
    "\n"
    "Exit status: 0 drawn, 1 some record could not be read or a file held no\n"
    "record, 2 usage error, a missing record or a file that cannot be read or\n"
    "written, 130 or 143 stopped by SIGINT or SIGTERM.\n";

// Only a warning: drawRecord still draws the molecule and does not count the record as failed.
const char kOnePointWarning[] = "no 2D coordinates: every atom at one point";

// Bounds each side given with --size, which also keeps parseSize's casts from long to int within
// range.
constexpr long kMaxSide = 8192;
constexpr long kMaxJobs = 1024;
// Drawing a record costs a hundred times reading one, so batches are small.
constexpr size_t kBatchRecords = 4;
// A record name longer than this is left out of its picture's file name.
constexpr size_t kMaxNameInFileName = 64;

// Qt's own notes (such as a missing XDG_RUNTIME_DIR off screen) are not the
// user's business; only its errors reach standard error.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "kelvane draw: %s\n", text.toLocal8Bit().constData());
    }
}

// "WxH" with both sides from 1 to kMaxSide.
bool parseSize(const std::string& text, int& width, int& height)
{
    const size_t cross = text.find('x');
    long w = 0;
    long h = 0;
    // The text is split at the first x, so "300x200" gives 300 and 200. The caller's width and
    // height are set only when both sides are good.
    if (cross == std::string::npos || !ArgumentParser::ParsePositive(text.substr(0, cross), kMaxSide, w) ||
        !ArgumentParser::ParsePositive(text.substr(cross + 1), kMaxSide, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

long defaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the number of cores is not known; one process is then
    // used.
    return cores == 0 ? 1 : static_cast<long>(cores);
}

bool isDirectory(const std::string& path)
{
    struct stat named;
    // A trailing slash is enough, so "out/" names a directory that drawAll has yet to create,
    // while "out" counts only if it already exists as one.
    return !path.empty() && (path.back() == '/' || (::stat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode)));
}

bool isAlphanumeric(char ch)
{
    // Plain ASCII ranges are used because isalnum depends on the locale and is undefined for the
    // negative values that a char of UTF-8 text can have.
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// A record name as it can stand in a file name: letters, digits and
// ". _ + -" as they are, every other character (a UTF-8 one whole) as one
// '_', and so a leading dot or dash, which would hide the file or read as
// an option; blanks around it are dropped. Empty when the name has no
// letter or digit, or more than kMaxNameInFileName characters.
std::string fileNamePart(const std::string& name)
{
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = name.find_last_not_of(" \t");
    std::string part;
    size_t characters = 0;
    bool meaningful = false;
    for (size_t i = first; i <= last; ++i) {
        const char ch = name[i];
        // Continuation bytes have the form 10xxxxxx. An e with an acute accent is C3 A9: C3
        // becomes '_' and A9 is skipped, so the character leaves one mark.
        if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) {
            continue;  // the rest of a UTF-8 character already written
        }
        // Punctuation is kept only once something stands before it: ".a-b" becomes "_a-b".
        const bool kept = isAlphanumeric(ch) || ((ch == '.' || ch == '_' || ch == '+' || ch == '-') && !part.empty());
        meaningful = meaningful || isAlphanumeric(ch);
        part += kept ? ch : '_';
        // Characters are counted, not bytes. The 65th drops the whole name rather than cutting it,
        // and the picture then goes by its number alone.
        if (++characters > kMaxNameInFileName) {
            return std::string();
        }
    }
    // A name such as "***" would become "___", which tells nothing, so it counts as no name.
    return meaningful ? part : std::string();
}

// How many digits the pictures' numbers take: those of the file's record
// count, so the pictures sort in record order. The count is known only for
// a file that can be read twice; a stream's numbers are not padded (1).
int numberDigits(const std::string& path, const InputFile& input)
{
    if (path == "-" || input.Size() < 0) {
        return 1;
    }
    // The file is counted through a second opening, so the input that is to be drawn stays at its
    // start.
    InputFile again;
    if (!again.Open(path)) {
        return 1;
    }
    RecordInput records(again);
    SdRecord record;
    long count = 0;
    while (!StopRequest::Requested() && records.Next(record)) {
        ++count;
    }
    // 120 records give 3 digits, and a count of 0 gives 1.
    return static_cast<int>(std::to_string(count).size());
}

std::string picturePath(const std::string& directory, const SdRecord& record, int digits,
                        PictureWriter::Format format)
{
    // Record 7 named "benzene" with 3 digits in directory "out" gives "out/007-benzene" and the
    // extension. The directory must not be empty, which isDirectory has made sure of.
    std::string path = directory;
    if (path.back() != '/') {
        path += '/';
    }
    const std::string number = std::to_string(record.number);
    // The number can be longer than digits, as when record 12 of a stream meets 1 digit. The
    // comparison then adds no zeros and keeps the unsigned difference from wrapping.
    path.append(number.size() < static_cast<size_t>(digits) ? digits - number.size() : 0, '0');
    path += number;
    const std::string name = fileNamePart(MoleculeReader::Name(record));
    if (!name.empty()) {
        path += '-' + name;
    }
    return path + PictureWriter::Extension(format);
}

// The record numbered wanted, or false when the file has fewer or cannot
// be read (failed then says so).
bool findRecord(InputFile& input, long wanted, SdRecord& record, bool& failed)
{
    RecordInput reader(input);
    // Records are read in order from the input's present position, each overwriting the last, so
    // the input cannot be searched again for an earlier one.
    while (reader.Next(record)) {
        if (record.number == wanted) {
            return true;
        }
    }
    // Set only when the search ends without a match; it tells a read error from a file that is
    // simply too short.
    failed = reader.Failed();
    return false;
}

// A command-line tool draws off screen, whatever display there is.
std::unique_ptr<QGuiApplication> startQt(char* program)
{
    // A platform the user has chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The handler goes in before the application is built, so that notes from Qt's start are
    // filtered too.
    qInstallMessageHandler(qtMessages);
    // Qt keeps references to these for the application's whole life, so they must outlast this
    // call. Being static, they are set up by the first call in a process.
    static int s_argc = 1;
    static char* s_argv[] = {program, nullptr};
    return std::make_unique<QGuiApplication>(s_argc, s_argv);
}

// What each process that draws a directory's records keeps: Qt, started in
// that process, and a writer.
struct DrawingProcess {
    DrawingProcess(char* program, bool withNumbers, const DrawingStyle& style)
        : qt(startQt(program)), writer(withNumbers, style)
    {
    }
    // The order of the members matters: Qt starts before the writer is built, and the writer is
    // destroyed before Qt ends.
    std::unique_ptr<QGuiApplication> qt;
    PictureWriter writer;
};

}  // namespace

int DrawCommand::Run(int count, char** arguments, int first)
{
    Request request;
    int status = exit_status::kSuccess;
    // False does not always mean an error: after --help nothing is left to do either, and status
    // tells the two apart.
    if (!readRequest(count, arguments, first, request, status)) {
        return status;
    }
    InputFile input;
    if (!input.Open(request.file)) {
        error("cannot open " + input.Label() + ": " + input.Reason());
        return exit_status::kUsage;
    }
    request.program = arguments[0];
    return request.batch ? drawAll(request, input) : drawOne(request, input);
}

bool DrawCommand::readRequest(int count, char** arguments, int first, Request& request, int& status) const
{
    ArgumentParser args;
    args.AddOption("--output", "-o");
    args.AddOption("--format");
    args.AddOption("--size");
    args.AddOption("--record");
    args.AddOption("--jobs", "-j");
    args.AddFlag("--numbers");
    style_options::Declare(args);
    args.AddFlag("--quiet", "-q");
    args.AddFlag("--help", "-h");
    // Every early return below counts as a usage error unless it sets another status.
    status = exit_status::kUsage;
    if (!args.Parse(count, arguments, first)) {
        usageError(args.Error());
        return false;
    }
    if (args.Has("--help")) {
        // Column 20 is where the descriptions in kHelp start, so the inserted lines stand level
        // with the others.
        std::printf(kHelp, style_options::Help(20).c_str());
        status = std::fflush(stdout) == 0 ? exit_status::kSuccess : exit_status::kUsage;
        return false;
    }
    if (args.Operands().size() != 1) {
        usageError("expects exactly one FILE");
        return false;
    }
    request.file = args.Operands()[0];
    request.out = args.Value("--output");
    request.batch = isDirectory(request.out);
    request.withNumbers = args.Has("--numbers");
    request.quiet = args.Has("--quiet");
    const bool byName = request.out == "-" || request.batch;
    // A given --format wins over the extension, so "-o a.png --format svg" writes SVG into a.png.
    // Standard output and directories have no extension to go by and default to PNG.
    request.format = args.Has("--format") ? PictureWriter::FormatNamed(args.Value("--format"))
                     : byName             ? PictureWriter::Format::Png
                                          : PictureWriter::FormatOf(request.out);
    long jobs = defaultJobs();
    std::string styleError;
    // Only the first problem found is reported. The missing output comes first because an empty
    // name would otherwise be told as a wrong extension.
    if (request.out.empty()) {
        usageError("no picture given (-o OUT)");
    } else if (!style_options::Read(args, request.style, styleError)) {
        usageError(styleError);
    } else if (request.format == PictureWriter::Format::Unknown) {
        usageError(args.Has("--format") ? "--format needs png, svg or pdf" : "OUT must end in .png, .svg or .pdf");
    } else if (args.Has("--size") && !parseSize(args.Value("--size"), request.width, request.height)) {
        usageError("--size needs WxH, each from 1 to " + std::to_string(kMaxSide));
    } else if (args.Has("--record") &&
               !ArgumentParser::ParsePositive(args.Value("--record"), LONG_MAX, request.record)) {
        usageError("--record needs a number from 1 on");
    } else if (args.Has("--record") && request.batch) {
        usageError("--record draws one record: give -o a picture, not a directory");
    } else if (args.Has("--jobs") && !ArgumentParser::ParsePositive(args.Value("--jobs"), kMaxJobs, jobs)) {
        usageError("--jobs needs a number from 1 to " + std::to_string(kMaxJobs));
    } else {
        request.jobs = static_cast<int>(jobs);
        status = exit_status::kSuccess;
        return true;
    }
    return false;
}

int DrawCommand::drawOne(const Request& request, InputFile& input)
{
    SdRecord record;
    bool failed = false;
    // The record is looked for before Qt starts, so a missing one is reported without that cost.
    if (!findRecord(input, request.record, record, failed)) {
        error(failed ? "cannot read " + input.Label() + ": " + input.Reason()
                     : input.Label() + " has no record " + std::to_string(request.record));
        return exit_status::kUsage;
    }
    // The application must exist before the writer and outlive it; the order of these declarations
    // sees to both.
    const std::unique_ptr<QGuiApplication> application = startQt(request.program);
    PictureWriter writer(request.withNumbers, request.style);
    BatchOutput output;
    // False means only that the picture could not be written. A record that was refused comes back
    // as true and shows in the output's failures.
    const bool written = drawRecord(request, input.Label(), record, request.out, writer, output);
    output.WriteTo(stdout, stderr);
    if (!written) {
        return exit_status::kUsage;
    }
    return output.Failures() > 0 ? exit_status::kRecordFailed : exit_status::kSuccess;
}

int DrawCommand::drawAll(const Request& request, InputFile& input)
{
    struct stat made;
    // An existing name is accepted here and looked at below. Only the last part of the path is
    // created, so its parent must exist.
    if (::mkdir(request.out.c_str(), 0777) != 0 && errno != EEXIST) {
        error("cannot create " + request.out + ": " + std::strerror(errno));
        return exit_status::kUsage;
    }
    // The name may have existed as an ordinary file, for which mkdir also reports EEXIST.
    if (::stat(request.out.c_str(), &made) != 0 || !S_ISDIR(made.st_mode)) {
        error("cannot create " + request.out + ": " + std::strerror(ENOTDIR));
        return exit_status::kUsage;
    }
    const int digits = numberDigits(request.file, input);
    // The progress line is shown only on a terminal, so a log file that takes standard error does
    // not get it.
    ProgressLine progress(!request.quiet && isatty(STDERR_FILENO) != 0);
    progress.SetFile(input.Label(), input.Size());
    StopRequest::Install();
    long records = 0;
    long failures = 0;
    bool readFailed = false;
    bool writeFailed = false;
    std::string poolFailure;
    {
        // Each process draws with a Qt of its own: Qt's font machinery is
        // shared and locked across a process's threads, so threads would
        // wait on each other there.
        ProcessPool pool(
            request.jobs,
            [&] {
                // This runs in each drawing process, so Qt starts there and not in the parent. The
                // shared pointer lets the returned function be copied while its copies keep using
                // the one Qt and writer.
                const auto drawing =
                    std::make_shared<DrawingProcess>(request.program, request.withNumbers, request.style);
                return [this, &request, digits, drawing](const RecordBatch& batch, BatchOutput& output) {
                    for (const SdRecord& record : batch.records) {
                        // A stop is looked for between records, so the picture being written is
                        // finished. It is not a write failure, and the work still returns true.
                        if (StopRequest::Requested()) {
                            break;
                        }
                        const std::string path = picturePath(request.out, record, digits, request.format);
                        // After a picture that cannot be written (a full
                        // disk, a directory taken away) the rest are not
                        // drawn.
                        if (!drawRecord(request, batch.file, record, path, drawing->writer, output)) {
                            return false;
                        }
                    }
                    return true;
                };
            },
            [&](const BatchOutput& output) {
                // The progress line is taken away before messages are printed, or they would run
                // into it on the terminal.
                if (output.HasMessages()) {
                    progress.Hide();
                }
                output.WriteTo(stdout, stderr);
                records += output.Records();
                failures += output.Failures();
                // The record count covers what has been drawn, but the position is how far the
                // input has been read, which runs ahead of the drawing.
                progress.Update(records, input.Consumed());
            });
        readFailed = !submitRecords(input, pool);
        // The totals and both results below are complete only after the drain, and they are copied
        // out because the pool ends with this block.
        pool.Drain();
        writeFailed = pool.WorkStopped();
        poolFailure = pool.Failure();
    }
    progress.Hide();
    // A stop outranks every other outcome: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    if (StopRequest::Signal() != 0) {
        return 128 + StopRequest::Signal();
    }
    if (!poolFailure.empty()) {
        error(poolFailure);
    }
    if (readFailed) {
        error("cannot read " + input.Label() + ": " + input.Reason());
    }
    // A failure of reading, writing or the pool outranks failed records, as it means that some
    // pictures may be missing.
    if (readFailed || writeFailed || !poolFailure.empty()) {
        return exit_status::kUsage;
    }
    // Reading has succeeded by now, so a count of zero means that the file really held no record.
    if (records == 0) {
        std::fprintf(stderr, "%s: no molfile records\n", input.Label().c_str());
        return exit_status::kRecordFailed;
    }
    return failures > 0 ? exit_status::kRecordFailed : exit_status::kSuccess;
}

bool DrawCommand::submitRecords(InputFile& input, ProcessPool& pool)
{
    RecordInput reader(input);
    RecordBatch batch;
    batch.file = input.Label();
    SdRecord record;
    while (!StopRequest::Requested() && reader.Next(record)) {
        // The record is moved out and filled anew by the next read, so its text is not copied.
        batch.records.push_back(std::move(record));
        if (batch.records.size() >= kBatchRecords) {
            if (!pool.Submit(std::move(batch))) {
                // The pool takes no more work, but reading did not fail, so this is true; drawAll
                // learns the cause from the pool itself.
                return true;
            }
            // A moved-from batch has no dependable contents, so a fresh one is started and given
            // its label again.
            batch = RecordBatch();
            batch.file = input.Label();
        }
    }
    // The last batch may be short: 10 records go out as 4, 4 and 2. The result is not needed, as
    // nothing more is submitted and drawAll asks the pool afterwards.
    if (!batch.records.empty()) {
        pool.Submit(std::move(batch));
    }
    return !reader.Failed();
}

bool DrawCommand::drawRecord(const Request& request, const std::string& file, const SdRecord& record,
                             const std::string& path, PictureWriter& writer, BatchOutput& output) const
{
    const std::string prefix = file + ": record " + std::to_string(record.number) + ": ";
    CMolecule molecule;
    MessageCollector messages;
    const bool read = MoleculeReader().Read(molecule, record, messages);
    for (const std::string& message : messages.Texts()) {
        output.AddMessage(prefix + message);
    }
    // Any message from the library refuses the record, even if it was read. The result is still
    // true, so the records after it are drawn.
    if (!read || !messages.Texts().empty()) {
        output.CountRecord(true);
        return true;
    }
    // This stands after the test above because it is only a warning and must not make the record
    // count as failed.
    if (PictureWriter::AllAtOnePoint(molecule)) {
        output.AddMessage(prefix + kOnePointWarning);
    }
    int width = request.width;
    int height = request.height;
    // A width of 0 stands for no --size, since parseSize accepts no side below 1. The locals leave
    // the request unchanged, so each record gets its own natural size.
    if (width == 0) {
        PictureWriter::NaturalSize(molecule, width, height);
    }
    // The record was read, so it counts as good even if its picture cannot be written; that
    // failure is told by the return value alone.
    output.CountRecord(false);
    if (!writer.Write(molecule, width, height, request.format, path)) {
        const std::string shown = path == "-" ? std::string("the standard output") : path;
        output.AddMessage("kelvane draw: cannot write " + shown + ": " + writer.Reason());
        return false;
    }
    return true;
}
