#include "app/MoleculeReader.h"

namespace {

// Where the first line from from on that starts with "M  END" begins, or
// npos. Tests each line start in place: a substring search would compare
// the whole word at every line break of the record.
size_t findEndLine(const std::string& text, size_t from)
{
    static const char kEnd[] = "M  END";
    const size_t width = sizeof kEnd - 1;
    while (from < text.size()) {
        if (text[from] == 'M' && text.size() - from >= width && text.compare(from, width, kEnd, width) == 0) {
            return from;
        }
        from = text.find('\n', from);
        from = from == std::string::npos ? from : from + 1;
    }
    return std::string::npos;
}

// The connection table of an SD record: through its "M  END" line. The SD
// data items after it are not molfile text, and their values must not be
// taken for property lines. The search starts at the counts line, so a
// header line that happens to read "M  END" does not cut the record.
size_t connectionTableLength(const std::string& text)
{
    size_t from = 0;
    for (int line = 0; line < 3 && from != std::string::npos; ++line) {
        from = text.find('\n', from);
        from = from == std::string::npos ? from : from + 1;
    }
    if (from == std::string::npos) {
        return text.size();
    }
    const size_t end = findEndLine(text, from);
    if (end == std::string::npos) {
        return text.size();
    }
    const size_t lineEnd = text.find('\n', end);
    return lineEnd == std::string::npos ? text.size() : lineEnd + 1;
}

}  // namespace

bool MoleculeReader::Read(CMolecule& molecule, const SdRecord& record, MessageCollector& messages)
{
    if (record.oversized) {
        messages.Add("record larger than " + std::to_string(SdRecordReader::kMaxRecordBytes >> 20) +
                     " MiB, not read");
        return false;
    }
    const size_t length = connectionTableLength(record.text);
    if (molecule.ParseLines(CString(record.text.data(), static_cast<int>(length)))) {
        return true;
    }
    if (messages.Texts().empty()) {
        messages.Add("not a molfile: fewer than 3 lines");
    }
    return false;
}

std::string MoleculeReader::Name(const SdRecord& record, size_t maxBytes)
{
    const std::string& text = record.text;
    size_t end = text.find('\n');
    end = end == std::string::npos ? text.size() : end;
    while (end > 0 && text[end - 1] == '\r') {
        --end;
    }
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
