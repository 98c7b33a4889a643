#include "app/draw/DrawCommand.h"

#include <climits>
#include <cstdio>
#include <string>

#include <QGuiApplication>

#include "app/ArgumentParser.h"
#include "app/ExitStatus.h"
#include "app/InputFile.h"
#include "app/MessageCollector.h"
#include "app/MoleculeReader.h"
#include "app/SdRecordReader.h"
#include "app/draw/PictureWriter.h"
#include "molecule/CMolecule.h"

namespace {

const char kHelp[] =
    "Usage: kelvane draw [OPTIONS] FILE -o OUT\n"
    "\n"
    "Draws one record of a molfile or SD file (FILE '-' reads standard input)\n"
    "into OUT, a PNG, SVG or PDF picture by its extension.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT  the picture to write (.png, .svg or .pdf)\n"
    "      --size WxH    its size in pixels (default 600x400); SVG and PDF\n"
    "                    take the same size at 96 pixels per inch\n"
    "      --numbers     atom user numbers instead of element labels\n"
    "      --record N    the record to draw, counted from 1 (default 1)\n"
    "  -h, --help        show this help\n"
    "\n"
    "Exit status: 0 drawn, 1 the record could not be read, 2 usage error, a\n"
    "missing record or a file that cannot be read or written.\n";

constexpr long kMaxSide = 8192;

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
    if (cross == std::string::npos || !ArgumentParser::ParsePositive(text.substr(0, cross), kMaxSide, w) ||
        !ArgumentParser::ParsePositive(text.substr(cross + 1), kMaxSide, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The record numbered wanted, or false when the file has fewer.
bool findRecord(InputFile& input, long wanted, SdRecord& record)
{
    SdRecordReader reader(input);
    while (reader.Next(record)) {
        if (record.number == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace

int DrawCommand::Run(int count, char** arguments, int first)
{
    ArgumentParser args;
    args.AddOption("--output", "-o");
    args.AddOption("--size");
    args.AddOption("--record");
    args.AddFlag("--numbers");
    args.AddFlag("--help", "-h");
    if (!args.Parse(count, arguments, first)) {
        return usageError(args.Error());
    }
    if (args.Has("--help")) {
        std::fputs(kHelp, stdout);
        return exit_status::kSuccess;
    }
    if (args.Operands().size() != 1) {
        return usageError("expects exactly one FILE");
    }
    Request request;
    request.file = args.Operands()[0];
    request.out = args.Value("--output");
    request.format = PictureWriter::FormatOf(request.out);
    request.withNumbers = args.Has("--numbers");
    if (request.format == PictureWriter::Format::Unknown) {
        return usageError(request.out.empty() ? "no picture given (-o OUT)" : "OUT must end in .png, .svg or .pdf");
    }
    if (args.Has("--size") && !parseSize(args.Value("--size"), request.width, request.height)) {
        return usageError("--size needs WxH, each from 1 to " + std::to_string(kMaxSide));
    }
    if (args.Has("--record") && !ArgumentParser::ParsePositive(args.Value("--record"), LONG_MAX, request.record)) {
        return usageError("--record needs a number from 1 on");
    }
    return draw(request, arguments[0]);
}

int DrawCommand::draw(const Request& request, char* program)
{
    InputFile input;
    if (!input.Open(request.file)) {
        error("cannot open " + input.Label() + ": " + input.Reason());
        return exit_status::kUsage;
    }
    SdRecord record;
    if (!findRecord(input, request.record, record)) {
        error(input.Label() + " has no record " + std::to_string(request.record));
        return exit_status::kUsage;
    }
    CMolecule molecule;
    MessageCollector messages;
    const bool read = MoleculeReader::Read(molecule, record, messages);
    for (const std::string& message : messages.Texts()) {
        std::fprintf(stderr, "%s: record %ld: %s\n", input.Label().c_str(), request.record, message.c_str());
    }
    if (!read || !messages.Texts().empty()) {
        return exit_status::kRecordFailed;
    }

    // A command-line tool draws off screen, whatever display there is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(qtMessages);
    int qtArgc = 1;
    char* qtArgv[] = {program, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    PictureWriter writer(request.width, request.height, request.withNumbers);
    if (!writer.Write(molecule, request.out, request.format)) {
        error("cannot write " + request.out + ": " + writer.Reason());
        return exit_status::kUsage;
    }
    return exit_status::kSuccess;
}
