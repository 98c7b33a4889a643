#include "app/MoleculeReader.h"

#include <cstring>

namespace {

// The start of the line after the one that starts at line, or end.
const char* nextLine(const char* line, const char* end)
{
    const void* lineEnd = std::memchr(line, '\n', static_cast<size_t>(end - line));
    return lineEnd ? static_cast<const char*>(lineEnd) + 1 : end;
}

// The connection table of an SD record: through its first line that starts
// with "M  END". The SD data items after it are not molfile text, and their
// values must not be taken for property lines. The search starts at the
// counts line, so a header line that happens to read "M  END" does not cut
// the record. The search jumps from one 'M' to the next instead of going
// line by line: in a connection table few lines but property lines start
// with one.
size_t connectionTableLength(const std::string& text)
{
    static const char kEnd[] = "M  END";
    const size_t width = sizeof kEnd - 1;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* from = begin;
    for (int header = 0; header < 3 && from < end; ++header) {
        from = nextLine(from, end);
    }
    for (const char* m = from; m < end; ++m) {
        m = static_cast<const char*>(std::memchr(m, 'M', static_cast<size_t>(end - m)));
        if (!m) {
            break;
        }
        const bool startsLine = m == from || m[-1] == '\n';
        if (startsLine && static_cast<size_t>(end - m) >= width && std::memcmp(m, kEnd, width) == 0) {
            return static_cast<size_t>(nextLine(m, end) - begin);
        }
    }
    return text.size();
}

}  // namespace

bool MoleculeReader::Read(CMolecule& molecule, const SdRecord& record, MessageCollector& messages)
{
    if (record.oversized) {
        messages.Add("record larger than " + std::to_string(SdRecordReader::kMaxRecordBytes >> 20) +
                     " MiB, not read");
        return false;
    }
    // A molfile's whole text is read, as the library reads one; only a
    // record of an SD file has data items after its connection table.
    const bool ofSdFile = record.terminated || record.number > 1;
    const size_t length = ofSdFile ? connectionTableLength(record.text.str()) : record.text.str().size();
    if (molecule.ParseBytes(record.text.GetString(), static_cast<int>(length))) {
        return true;
    }
    if (messages.Texts().empty()) {
        messages.Add("not a molfile: fewer than 3 lines");
    }
    return false;
}

std::string MoleculeReader::Name(const SdRecord& record, size_t maxBytes)
{
    const CString name = record.Name();
    const std::string& text = name.str();
    size_t end = text.size();
    if (end > maxBytes) {
        end = maxBytes;
        // Back to the start of a character cut in two, so the name stays
        // UTF-8 where it was.
        for (size_t back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
             ++back) {
            --end;
        }
    }
    return text.substr(0, end);
}
