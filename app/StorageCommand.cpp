// SPDX-License-Identifier: BSD-3-Clause
#include "app/StorageCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ArgumentParser.h"
#include "app/ExitStatus.h"
#include "app/InputFile.h"
#include "app/MessageCollector.h"
#include "molecule/CMolecule.h"
#include "storage/CompressedString.h"

namespace {

// Runs one of two mirrored conversions, chosen by the direction given at construction. Run()
// handles the arguments and loads the whole file into memory, then hands the text to compress() or
// decompress(). Each of these checks its input, lets a molecule do the conversion while a
// collector holds the library's messages, and writes the result only when reportMessages() finds
// none. Results go to standard output and messages to standard error, so a failed conversion
// leaves nothing in the output that could pass for a result.
const char kCompressHelp[] =
    "Usage: kelvane compress [OPTIONS] FILE\n"
    "\n"
    "Prints the compressed printable form of the text of FILE (a molfile,\n"
    "or '-' for standard input), followed by a line break. The text may be\n"
    "up to 4 MiB (4194304 bytes) long.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 done, 1 the text could not be compressed, 2 usage error\n"
    "or a file that cannot be read.\n";

const char kDecompressHelp[] =
    "Usage: kelvane decompress [OPTIONS] FILE\n"
    "\n"
    "Prints the plain text of a compressed molfile string read from FILE ('-'\n"
    "for standard input), byte for byte. Line breaks after the string are\n"
    "ignored; other text after it is ignored with a warning.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 done, 1 the text is not a compressed string or the string\n"
    "is damaged, 2 usage error or a file that cannot be read.\n";

static_assert(CompressedString::kMaxPlainLength == 4194304, "the compress help states the limit");

// Molfiles are small; this only keeps a wrong file from exhausting memory.
constexpr size_t kMaxInputBytes = size_t(256) << 20;

// The characters of the compressed form's armour.
bool isArmour(char ch)
{
    // One run of 64 ASCII codes, 48 to 111. Blanks and line breaks lie below it and 'p' to 'z'
    // above it, so either ends the string.
    return ch >= '0' && ch <= 'o';
}

// Empty text counts as blank too, so a string with nothing after it gives no warning.
bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// What bzip2's result code in "Error compressing:  <code>" or "Error
// decompressing:  <code>" means to a user; empty for any other message.
std::string meaningOf(const std::string& message)
{
    // The two blanks at the end belong to the prefix. sizeof also counts the closing zero byte, so
    // sizeof - 1 is the prefix's length, here 20, and atoi starts right at the code.
    static const char kCompressing[] = "Error compressing:  ";
    static const char kDecompressing[] = "Error decompressing:  ";
    // Shifting by 20 bits turns bytes into MiB: 4194304 >> 20 is 4, giving "4 MiB".
    const std::string maxSize = std::to_string(CompressedString::kMaxPlainLength >> 20) + " MiB";
    // Searching backwards from position 0 can match only at the start, so this is a plain prefix
    // test.
    if (message.rfind(kCompressing, 0) == 0) {
        const int code = std::atoi(message.c_str() + sizeof kCompressing - 1);
        // -8 is bzip2's BZ_OUTBUFF_FULL: the result did not fit its buffer. Long text and text
        // that hardly shrinks can both cause that, so the message names both.
        return code == -8 ? "the text is larger than " + maxSize + " or too random to compress" : std::string();
    }
    if (message.rfind(kDecompressing, 0) != 0) {
        return std::string();
    }
    // bzip2's codes: -4 and -5 are bad data and a bad header, -7 is input that ends too early, -8
    // a full output buffer and -3 a failed allocation.
    switch (std::atoi(message.c_str() + sizeof kDecompressing - 1)) {
    case -4:
    case -5:
        return "the compressed string is damaged";
    case -7:
        return "the compressed string is cut short";
    case -8:
        return "the text it holds is larger than " + maxSize;
    case -3:
        return "not enough memory to decompress it";
    default:
        return std::string();
    }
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
    // A file that cannot be opened or read gives the usage status, as the help promises; the
    // record status is kept for text that was read but could not be converted.
    if (!input.Open(args.Operands()[0])) {
        error("cannot open " + input.Label() + ": " + input.Reason());
        return exit_status::kUsage;
    }
    if (!input.ReadAll(text, kMaxInputBytes)) {
        error("cannot read " + input.Label() + ": " + input.Reason());
        return exit_status::kUsage;
    }

    return m_direction == Direction::Compress ? compress(input.Label(), text) : decompress(input.Label(), text);
}

int StorageCommand::compress(const std::string& label, const std::string& text) const
{
    // The stored form of nothing is nothing, which no reader could tell
    // from a missing field.
    if (text.empty()) {
        std::fprintf(stderr, "%s: no text to compress\n", label.c_str());
        return exit_status::kRecordFailed;
    }
    // The collector is never passed to the molecule, so it has to be in place before the calls
    // whose messages it should hold.
    MessageCollector messages;
    CMolecule molecule;
    molecule.ParseLines2(CString(text.data(), static_cast<int>(text.size())));
    CString compressed = molecule.GetCompressedMolfileString();
    if (!reportMessages(label, messages)) {
        return exit_status::kRecordFailed;
    }
    // decompress() stops at this line break, because it lies outside the armour's range, so the
    // output can be fed straight back.
    compressed += "\n";
    std::fwrite(compressed.GetString(), 1, static_cast<size_t>(compressed.GetLength()), stdout);
    return exit_status::kSuccess;
}

// The library takes plain text as it is, since a stored field may hold
// either form; asked to decompress, text that is not compressed is an error.
int StorageCommand::decompress(const std::string& label, const std::string& text) const
{
    size_t length = 0;
    // For "abc\n" this stops at 3 and the rest is blank; for "abc xyz" it also stops at 3, but the
    // rest brings the warning.
    while (length < text.size() && isArmour(text[length])) {
        ++length;
    }
    const CString stored(text.data(), static_cast<int>(length));
    if (!CompressedString(stored).IsCompressed()) {
        std::fprintf(stderr, "%s: not a compressed molfile string\n", label.c_str());
        return exit_status::kRecordFailed;
    }
    // Only a warning: the string before the extra text is still decompressed and the exit status
    // does not change.
    if (!isBlank(text.substr(length))) {
        std::fprintf(stderr, "%s: warning: text after the compressed string ignored\n", label.c_str());
    }
    MessageCollector messages;
    CMolecule molecule;
    molecule.ParseCompressedString(stored, false);
    const CString plain = molecule.GetMolfileString();
    if (!reportMessages(label, messages)) {
        return exit_status::kRecordFailed;
    }
    // Written by length and with no line break added, so the output is exactly the stored text,
    // even if it holds a zero byte.
    std::fwrite(plain.GetString(), 1, static_cast<size_t>(plain.GetLength()), stdout);
    return exit_status::kSuccess;
}

bool StorageCommand::reportMessages(const std::string& label, const MessageCollector& messages) const
{
    // What is wrong in words first; the library's own text, with its raw
    // code, is for a bug report.
    for (const std::string& message : messages.Texts()) {
        const std::string meaning = meaningOf(message);
        if (!meaning.empty()) {
            std::fprintf(stderr, "%s: %s\n", label.c_str(), meaning.c_str());
        }
        std::fprintf(stderr, "%s: %s\n", label.c_str(), message.c_str());
    }
    // One message is enough to fail the conversion, even one that meaningOf() has no words for.
    return messages.Texts().empty();
}
