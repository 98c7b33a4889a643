#include "app/MoleculeReader.h"

namespace {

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
    const size_t end = text.compare(from, 6, "M  END") == 0 ? from : text.find("\nM  END", from);
    if (end == std::string::npos) {
        return text.size();
    }
    const size_t lineEnd = text.find('\n', end + 1);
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

std::string MoleculeReader::Name(const SdRecord& record)
{
    std::string line = record.text.substr(0, record.text.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}
