#include "app/StorageCommand.h"

#include <cstdio>
#include <string>

#include "app/ArgumentParser.h"
#include "app/ExitStatus.h"
#include "app/InputFile.h"
#include "app/MessageCollector.h"
#include "molecule/CMolecule.h"
#include "storage/CompressedString.h"

namespace {

const char kCompressHelp[] =
    "Usage: kelvane compress [OPTIONS] FILE\n"
    "\n"
    "Prints the compressed printable form of the text of FILE (a molfile,\n"
    "or '-' for standard input), followed by a line break.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 done, 1 the text could not be compressed, 2 usage error\n"
    "or a file that cannot be read.\n";

const char kDecompressHelp[] =
    "Usage: kelvane decompress [OPTIONS] FILE\n"
    "\n"
    "Prints the plain text of a compressed string read from FILE ('-' for\n"
    "standard input), byte for byte. Line breaks after the string are\n"
    "ignored; plain text is printed unchanged.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 done, 1 the string is damaged, 2 usage error or a file\n"
    "that cannot be read.\n";

// Molfiles are small; this only keeps a wrong file from exhausting memory.
constexpr size_t kMaxInputBytes = size_t(256) << 20;

// The compressed form never holds white space, so a line break after it
// (as compress writes one) is not part of it.
CString withoutTrailingLineBreaks(const std::string& text)
{
    CString trimmed(text.data(), static_cast<int>(text.size()));
    CString stripped = trimmed;
    stripped.TrimRight();
    return CompressedString(stripped).IsCompressed() ? stripped : trimmed;
}

}  // namespace

const char* StorageCommand::Name() const
{
    return m_direction == Direction::Compress ? "compress" : "decompress";
}

const char* StorageCommand::Summary() const
{
    return m_direction == Direction::Compress ? "print the compressed form of a molfile"
                                              : "print the plain text of a compressed string";
}

int StorageCommand::Run(int count, char** arguments, int first)
{
    ArgumentParser args;
    args.AddFlag("--help", "-h");
    if (!args.Parse(count, arguments, first)) {
        return usageError(args.Error());
    }
    if (args.Has("--help")) {
        std::fputs(m_direction == Direction::Compress ? kCompressHelp : kDecompressHelp, stdout);
        return exit_status::kSuccess;
    }
    if (args.Operands().size() != 1) {
        return usageError("expects exactly one FILE");
    }
    InputFile input;
    std::string text;
    if (!input.Open(args.Operands()[0])) {
        error("cannot open " + input.Label() + ": " + input.Reason());
        return exit_status::kUsage;
    }
    if (!input.ReadAll(text, kMaxInputBytes)) {
        error("cannot read " + input.Label() + ": " + input.Reason());
        return exit_status::kUsage;
    }

    MessageCollector messages;
    const CString result = convert(text);
    for (const std::string& message : messages.Texts()) {
        std::fprintf(stderr, "%s: %s\n", input.Label().c_str(), message.c_str());
    }
    if (!messages.Texts().empty()) {
        return exit_status::kRecordFailed;
    }
    std::fwrite(result.GetString(), 1, static_cast<size_t>(result.GetLength()), stdout);
    return std::fflush(stdout) == 0 ? exit_status::kSuccess : exit_status::kUsage;
}

CString StorageCommand::convert(const std::string& text) const
{
    CMolecule molecule;
    if (m_direction == Direction::Compress) {
        molecule.ParseLines2(CString(text.data(), static_cast<int>(text.size())));
        CString compressed = molecule.GetCompressedMolfileString();
        compressed += compressed.IsEmpty() ? "" : "\n";
        return compressed;
    }
    molecule.ParseCompressedString(withoutTrailingLineBreaks(text), false);
    return molecule.GetMolfileString();
}
