// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/MolfileSGroups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "molecule/MolfileFields.h"

namespace kelvane {

// Stores atom groups and user atom numbers in a molfile as data S-groups, and reads them back.
// Both directions begin with a Scan, which splits the text into lines, finds the counts line and
// "M  END", gathers the S-groups declared between them and collects error messages. Write copies
// the text without the S-groups that carry one of these two field names and puts new ones before
// "M  END", numbered above those it keeps. Read turns the gathered S-groups into groups, user
// numbers and a list of foreign S-groups. Atoms count from 0 in the callers' structures and from 1
// in the text.
const char MolfileSGroups::kGroupField[] = "KELVANE_GROUP";
const char MolfileSGroups::kNumberField[] = "KELVANE_USER_NUMBERS";

namespace {

// The largest number that fits the three columns a member line has for its S-group.
constexpr int kMaxIndex = 999;
// Also the number of atoms one user-number S-group covers, so each of those needs a single "M
// SAL" line.
constexpr int kAtomsPerLine = 15;
constexpr int kEntriesPerLine = 8;
// Characters of a value per data line before a blank at either edge is
// escaped: 65 + 2 * 2 stays within the 69 columns a data line has.
constexpr size_t kValueChunk = 65;
// Values and field names start here: "M  SED", a blank and the three-column number fill columns 1
// to 10, and column 11 is blank.
constexpr int kValueColumn = 12;

// One line of the text: its bytes without the line end, and where the next
// line starts.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
};

// A text that ends in '\n' gives no empty last line, and an unterminated last line gets next equal
// to the text size. The bytes from end to next are the line's own ending, which Write copies back
// unchanged.
std::vector<Line> splitLines(const std::string& text)
{
    std::vector<Line> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t newline = text.find('\n', begin);
        const size_t next = newline == std::string::npos ? text.size() : newline + 1;
        size_t end = newline == std::string::npos ? text.size() : newline;
        if (end > begin && text[end - 1] == '\r') {
            --end;
        }
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

// "M  " and a three-letter key: the property lines S-groups are made of.
bool hasKey(LineView line, const char* key)
{
    // The length test must come first: the two comparisons read six bytes of a view that has no
    // terminator to stop at.
    return line.length >= 6 && std::memcmp(line.text, "M  ", 3) == 0 && std::memcmp(line.text + 3, key, 3) == 0;
}

bool hasAnyKey(LineView line, const char* const* keys, size_t count)
{
    for (size_t k = 0; k < count; ++k) {
        if (hasKey(line, keys[k])) {
            return true;
        }
    }
    return false;
}

// Lines that list S-groups, eight columns an entry from column 10, the
// number in the entry's first four columns.
const char* const kListKeys[] = {"STY", "SST", "SLB", "SCN", "SPL", "SNC", "SBT"};
// Lines that belong to the one S-group whose number stands in columns 8-10.
const char* const kMemberKeys[] = {"SAL", "SBL", "SPA", "SMT", "SDT", "SDD", "SCD", "SED", "SBV", "SAP", "SCL", "SDI"};

bool isListLine(LineView line)
{
    return hasAnyKey(line, kListKeys, sizeof kListKeys / sizeof *kListKeys);
}

bool isMemberLine(LineView line)
{
    return hasAnyKey(line, kMemberKeys, sizeof kMemberKeys / sizeof *kMemberKeys);
}

int memberIndex(LineView line)
{
    // One column further right than the count of a list line: "M  SAL   1" has the number in
    // columns 8 to 10, "M  STY  1" its count in columns 7 to 9.
    return integerColumns(line, 8, 3);
}

int listCount(LineView line)
{
    return integerColumns(line, 7, 3);
}

int listEntryIndex(LineView line, int entry)
{
    // entry counts from 0, so entry 0 stands in columns 10 to 13 and entry 1 in columns 18 to 21.
    return integerColumns(line, 10 + 8 * entry, 4);
}

// What the scan gathers about one declared S-group; lines of further kinds leave it unchanged.
struct SGroup {
    CString type;
    // The "M  STY" line that declares it.
    int typeLine = 0;
    // Atom numbers, from 1.
    std::vector<int> atoms;
    CString field;
    // The joined text of the "M  SCD" lines and the closing "M  SED" line, with its escapes still
    // in place.
    std::string value;
    // The line (from 1) that ended its value; 0 while it has none.
    int valueLine = 0;
    // True between an "M  SCD" line and the "M  SED" line that completes the value.
    bool open = false;
    // Set when an atom line is refused or a second value is completed; Read then makes no group or
    // numbering from it.
    bool bad = false;
};

// The S-group lines of a connection table, numbered and checked.
class Scan {
public:
    // Keeps a reference to text, and the views At gives point into it, so the string must outlive
    // the scan.
    explicit Scan(const std::string& text);

    bool HasConnectionTable() const { return m_counts >= 0; }
    int CountsLine() const { return m_counts; }
    int EndLine() const { return m_end; }
    int AtomCount() const { return m_atomCount; }
    const std::vector<Line>& Lines() const { return m_lines; }
    LineView At(int line) const
    {
        const Line& l = m_lines[static_cast<size_t>(line)];
        return {m_text.data() + l.begin, static_cast<int>(l.end - l.begin)};
    }
    // Ordered by S-group number, which Write relies on to find the largest number and Read to
    // return groups in ascending order.
    const std::map<int, SGroup>& Groups() const { return m_groups; }
    bool IsLibrarys(int index) const;
    // Not const, so that Read can move the messages out when it is done.
    std::vector<CString>& Errors() { return m_errors; }
    void Fail(int line, const std::string& what);

private:
    void findConnectionTable();
    void readTypes();
    void readMembers();
    void readTypeLine(int line);
    void readMemberLine(int line, SGroup& group);
    void readAtoms(int line, SGroup& group);

    const std::string& m_text;
    std::vector<Line> m_lines;
    // Line index from 0; -1 while no counts line is found.
    int m_counts = -1;
    int m_end = 0;
    int m_atomCount = 0;
    std::map<int, SGroup> m_groups;
    std::vector<CString> m_errors;
};

Scan::Scan(const std::string& text) : m_text(text), m_lines(splitLines(text))
{
    // The order matters: both readers need the block limits and the atom count, and the types must
    // all be known before a member line is matched to its S-group, wherever in the block the two
    // stand.
    findConnectionTable();
    if (HasConnectionTable()) {
        readTypes();
        readMembers();
    }
}

// The counts line where reading finds it: line 4, or line 3 of a text whose
// header lost a line. The S-group lines lie between it and "M  END".
void Scan::findConnectionTable()
{
    const int lines = static_cast<int>(m_lines.size());
    // Blank or short lines read as 0 and are passed over, so index 2 is used only when index 3
    // gives no positive atom count.
    for (int candidate : {3, 2}) {
        if (candidate < lines && integerColumns(At(candidate), 1, 3) > 0) {
            m_counts = candidate;
            m_atomCount = integerColumns(At(candidate), 1, 3);
            break;
        }
    }
    // Without an "M  END" line the block reaches the end of the text, and Write recognises that
    // case by this value.
    m_end = lines;
    for (int i = m_counts + 1; m_counts >= 0 && i < lines; ++i) {
        if (startsWith(At(i), "M  END", 6)) {
            m_end = i;
            break;
        }
    }
}

// line counts from 0 and is reported from 1. It must be an S-group line, since six characters are
// taken from it without a length test; hasKey has ensured them for the lines passed here.
void Scan::Fail(int line, const std::string& what)
{
    const LineView text = At(line);
    std::string message = "line " + std::to_string(line + 1) + " (" + std::string(text.text, 6) + "): " + what;
    m_errors.push_back(CString(message));
}

void Scan::readTypes()
{
    for (int i = m_counts + 1; i < m_end; ++i) {
        if (hasKey(At(i), "STY")) {
            readTypeLine(i);
        }
    }
}

void Scan::readTypeLine(int line)
{
    const LineView text = At(line);
    const int count = listCount(text);
    // "M  STY  1   1 DAT" has 17 characters, just the 9 + 8 * 1 that one entry needs. A refused
    // line declares none of its entries, so their member lines are reported as undeclared too.
    if (count < 1 || count > kEntriesPerLine || text.length < 9 + 8 * count) {
        Fail(line, "the entry count does not match the line");
        return;
    }
    for (int k = 0; k < count; ++k) {
        const int index = listEntryIndex(text, k);
        const CString type = trimmedColumnField(text, 15 + 8 * k, 3);
        // Each entry is judged alone: a faulty one is reported and the rest of the line still
        // counts. For a number declared twice, the first type stands.
        if (index < 1 || index > kMaxIndex || type.IsEmpty()) {
            Fail(line, "entry " + std::to_string(k + 1) + " is no S-group number and type");
        } else if (m_groups.count(index) != 0) {
            Fail(line, "S-group " + std::to_string(index) + " is declared twice");
        } else {
            m_groups[index].type = type;
            m_groups[index].typeLine = line;
        }
    }
}

void Scan::readMembers()
{
    for (int i = m_counts + 1; i < m_end; ++i) {
        const LineView text = At(i);
        if (!isMemberLine(text)) {
            continue;
        }
        const int index = memberIndex(text);
        const auto found = m_groups.find(index);
        if (found == m_groups.end()) {
            Fail(i, "S-group " + std::to_string(index) + " is not declared by an M  STY line");
            continue;
        }
        readMemberLine(i, found->second);
    }
}

void Scan::readMemberLine(int line, SGroup& group)
{
    const LineView text = At(line);
    if (hasKey(text, "SAL")) {
        readAtoms(line, group);
    } else if (hasKey(text, "SDT")) {
        group.field = trimmedColumnField(text, kValueColumn, 30);
    } else if (hasKey(text, "SCD") || hasKey(text, "SED")) {
        // The first data line after a completed value starts afresh; lines after an "M  SCD" line
        // are appended.
        if (!group.open) {
            group.value.clear();
        }
        // The line length as width means "to the end of the line", since columnSpan clips it. A
        // line that ends before column 12 gives an empty part.
        const LineView value = columnSpan(text, kValueColumn, text.length);
        // Only the closing line loses its trailing blanks. A continued line keeps them, because
        // they may lie in the middle of the value.
        const CString part = hasKey(text, "SED") ? trimmedColumnField(text, kValueColumn, text.length)
                                                 : CString(value.text, value.length);
        group.value += part.str();
        group.open = hasKey(text, "SCD");
        if (!group.open) {
            // valueLine is still 0 at the first "M  SED" line, so only a second completed value
            // marks the S-group bad.
            group.bad = group.bad || group.valueLine != 0;
            group.valueLine = line + 1;
        }
    }
}

void Scan::readAtoms(int line, SGroup& group)
{
    const LineView text = At(line);
    const int count = integerColumns(text, 11, 3);
    // Two atoms need 13 + 4 * 2 = 21 characters: the count ends at column 13 and each atom takes
    // four columns.
    if (count < 1 || count > kAtomsPerLine || text.length < 13 + 4 * count) {
        Fail(line, "the atom count does not match the line");
        group.bad = true;
        return;
    }
    for (int k = 0; k < count; ++k) {
        const int atom = integerColumns(text, 14 + 4 * k, 4);
        // Every number stored below lies in 1 to the atom count, so Read may use it less 1 as an
        // index without a further test.
        if (atom < 1 || atom > m_atomCount) {
            Fail(line, "atom " + std::to_string(atom) + " is not in the connection table");
            group.bad = true;
            return;
        }
        // Appended, not replaced, because an S-group of more than 15 atoms is spread over several
        // "M  SAL" lines.
        group.atoms.push_back(atom);
    }
}

bool Scan::IsLibrarys(int index) const
{
    // An undeclared number is not the library's, so entries and member lines that name one are
    // copied by Write as they stand.
    const auto found = m_groups.find(index);
    if (found == m_groups.end() || found->second.type != "DAT") {
        return false;
    }
    return found->second.field == MolfileSGroups::kGroupField || found->second.field == MolfileSGroups::kNumberField;
}

// --- Values -------------------------------------------------------------------

bool isEscaped(unsigned char ch)
{
    // '%' starts an escape and '|' separates the fields of a group value, so neither may appear as
    // itself; the other tests leave printable ASCII only.
    return ch == '%' || ch == '|' || ch < 0x20 || ch >= 0x7F;
}

void appendEscape(std::string& out, unsigned char ch)
{
    // Room for '%', two digits and the terminator; ch is unsigned, so it never takes more than two
    // digits.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", ch);
    out += hex;
}

std::string encodeField(const CString& field)
{
    const std::string& bytes = field.str();
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(bytes[i]);
        // Escapes a blank at either end and each blank that follows another, so no run of blanks
        // reaches the file: "a  b" becomes "a %20b".
        const bool edgeBlank = ch == ' ' && (i == 0 || i + 1 == bytes.size() || bytes[i - 1] == ' ');
        if (isEscaped(ch) || edgeBlank) {
            appendEscape(out, ch);
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// Reverses encodeField, and takes lower-case digits too. On a '%' without two hexadecimal digits
// after it the result is false and out keeps its old value.
bool decodeField(const std::string& field, CString& out)
{
    std::string bytes;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        const int high = i + 2 < field.size() ? hexDigit(field[i + 1]) : -1;
        const int low = i + 2 < field.size() ? hexDigit(field[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    out = CString(bytes);
    return true;
}

std::vector<std::string> splitAt(const std::string& text, char separator)
{
    // Starts with one part, so n separators always give n + 1 parts, empty ones included; a group
    // with an empty name still splits into four fields.
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == separator) {
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return parts;
}

// A whole decimal integer, sign allowed, nothing else.
bool wholeInteger(const std::string& text, long& value)
{
    size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Refuses an empty text or a lone sign. At most ten digits are let through, so number cannot
    // overflow before the range test below.
    if (i >= text.size() || text.size() - i > 10) {
        return false;
    }
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
        number = number * 10 + (text[i] - '0');
    }
    number = text[0] == '-' ? -number : number;
    if (number < -2147483648LL || number > 2147483647LL) {
        return false;
    }
    value = static_cast<long>(number);
    return true;
}

std::string colourText(COLORREF color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

bool readColour(const std::string& text, COLORREF& color)
{
    // With the length fixed at 7, the indices below stay inside the text; "#FF8000" gives 255, 128
    // and 0.
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = hexDigit(text[1 + 2 * c]);
        const int low = hexDigit(text[2 + 2 * c]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[c] = high * 16 + low;
    }
    color = RGB(channels[0], channels[1], channels[2]);
    return true;
}

// Both names are encoded, so the only '|' characters in the value are the three separators that
// readGroupValue splits at.
std::string groupValue(const MolfileGroup& group)
{
    return std::to_string(group.method) + "|" + encodeField(group.methodName) + "|" + encodeField(group.name) + "|" +
           colourText(group.color);
}

bool readGroupValue(const std::string& value, MolfileGroup& group)
{
    // Stops at the first field that fails, with the earlier ones already stored in group, so the
    // caller must discard group on false.
    const std::vector<std::string> fields = splitAt(value, '|');
    return fields.size() == 4 && wholeInteger(fields[0], group.method) &&
           decodeField(fields[1], group.methodName) && decodeField(fields[2], group.name) &&
           readColour(fields[3], group.color);
}

// --- Writing ------------------------------------------------------------------

// The lines of one data S-group: its atoms, field, display and value.
class DataSGroupLines {
public:
    DataSGroupLines(std::string& out, const std::string& lineEnd) : m_out(out), m_end(lineEnd) {}

    void Write(int index, const char* field, const std::vector<int>& atomNumbers, const std::string& value);

private:
    void line(const char* key, int index, const std::string& rest);

    std::string& m_out;
    const std::string& m_end;
};

// Puts index in columns 8 to 10, so rest starts at column 11.
void DataSGroupLines::line(const char* key, int index, const std::string& rest)
{
    char head[24];
    std::snprintf(head, sizeof head, "M  %s %3d", key, index);
    m_out += head;
    m_out += rest;
    m_out += m_end;
}

void DataSGroupLines::Write(int index, const char* field, const std::vector<int>& atomNumbers,
                            const std::string& value)
{
    // Sixteen atoms give two lines, of 15 and 1. With no atoms there is no "M  SAL" line, but the
    // other lines are still written.
    for (size_t first = 0; first < atomNumbers.size(); first += kAtomsPerLine) {
        const size_t count = std::min(atomNumbers.size() - first, static_cast<size_t>(kAtomsPerLine));
        char entry[16];
        std::snprintf(entry, sizeof entry, "%3d", static_cast<int>(count));
        std::string atoms = entry;
        for (size_t k = 0; k < count; ++k) {
            std::snprintf(entry, sizeof entry, " %3d", atomNumbers[first + k]);
            atoms += entry;
        }
        line("SAL", index, atoms);
    }
    char name[40];
    std::snprintf(name, sizeof name, " %-30s T", field);
    line("SDT", index, name);
    line("SDD", index, "     0.0000    0.0000    DA    ALL  1       5");
    // The test for 0 lets an empty value still write one "M  SED" line; without it Read would
    // report the S-group as having no value.
    for (size_t first = 0; first == 0 || first < value.size(); first += kValueChunk) {
        // A cut may fall inside an escape. That does no harm, as the parts are joined again before
        // anything is decoded.
        std::string part = value.substr(first, kValueChunk);
        // Reading trims the end of an "M  SED" line, so a plain blank there would be lost. The
        // last character goes first: a part that is one blank becomes "%20", and the test of its
        // front then finds '%'.
        if (!part.empty() && part.back() == ' ') {
            part.replace(part.size() - 1, 1, "%20");
        }
        if (!part.empty() && part.front() == ' ') {
            part.replace(0, 1, "%20");
        }
        // A value of 130 characters gives one "M  SCD" line and one "M  SED" line of 65 each, with
        // no empty line after them.
        const bool last = first + kValueChunk >= value.size();
        line(last ? "SED" : "SCD", index, " " + part);
    }
}

// Single blanks separate the numbers, as Read splits at every blank and refuses an empty part.
// Fifteen numbers of three digits take 59 characters, so they fit one data line.
std::string numbersValue(const std::vector<int>& userNumbers, size_t first, size_t count)
{
    std::string value;
    for (size_t k = 0; k < count; ++k) {
        value += (k == 0 ? "" : " ") + std::to_string(userNumbers[first + k]);
    }
    return value;
}

// A list line without the library's entries; empty when none is left.
std::string listLineWithout(const Scan& scan, int line)
{
    const LineView text = scan.At(line);
    const int count = listCount(text);
    std::string kept;
    int keptCount = 0;
    // The second test stops at the end of the line when the count promises more entries than are
    // there.
    for (int k = 0; k < count && 9 + 8 * k < text.length; ++k) {
        if (scan.IsLibrarys(listEntryIndex(text, k))) {
            continue;
        }
        const LineView entry = columnSpan(text, 10 + 8 * k, 8);
        kept.append(entry.text, static_cast<size_t>(entry.length));
        ++keptCount;
    }
    if (keptCount == 0) {
        return std::string();
    }
    char head[16];
    std::snprintf(head, sizeof head, "%3d", keptCount);
    // Key, new count, kept entries: with S-group 1 the library's, "M  STY  2   1 DAT   2 SUP"
    // becomes "M  STY  1   2 SUP".
    return std::string(text.text, 6) + head + kept;
}

// For a member line the answer concerns the whole line, for a list line at least one entry; Write
// therefore drops the former and rewrites the latter.
bool mentionsLibrarys(const Scan& scan, int line)
{
    const LineView text = scan.At(line);
    if (isMemberLine(text)) {
        return scan.IsLibrarys(memberIndex(text));
    }
    if (isListLine(text)) {
        for (int k = 0; k < listCount(text) && 9 + 8 * k < text.length; ++k) {
            if (scan.IsLibrarys(listEntryIndex(text, k))) {
                return true;
            }
        }
    }
    return false;
}

std::string countsLine(LineView line, int sgroups)
{
    std::string text(line.text, static_cast<size_t>(line.length));
    // A counts line that stops before column 12 is filled with blanks, so the three columns
    // replaced below exist.
    if (text.size() < 12) {
        text.resize(12, ' ');
    }
    char count[16];
    std::snprintf(count, sizeof count, "%3d", sgroups);
    text.replace(9, 3, count);
    return text;
}

}  // namespace

// Returns text unchanged when it has no counts line, or when there is nothing to add or to take
// out. Empty groups and userNumbers on a text that has the library's S-groups remove them.
CString MolfileSGroups::Write(const CString& text, const std::vector<MolfileGroup>& groups,
                              const std::vector<int>& userNumbers)
{
    const std::string& source = text.str();
    Scan scan(source);
    if (!scan.HasConnectionTable()) {
        return text;
    }
    int kept = 0;
    int last = 0;
    bool replaces = false;
    for (const auto& [index, group] : scan.Groups()) {
        if (scan.IsLibrarys(index)) {
            replaces = true;
        } else {
            ++kept;
            // The map runs in ascending order, so this ends as the largest kept number. New
            // S-groups start after it and gaps stay unused: with 2 and 5 kept, the first new one
            // is 6.
            last = index;
        }
    }
    if (!replaces && groups.empty() && userNumbers.empty()) {
        return text;
    }
    const std::vector<Line>& lines = scan.Lines();
    const Line& counts = lines[static_cast<size_t>(scan.CountsLine())];
    // New lines take the ending of the counts line, so a text with "\r\n" is not given mixed
    // endings; a counts line without any ending gives "\n".
    const std::string lineEnd = source.compare(counts.end, 2, "\r\n") == 0 ? "\r\n" : "\n";

    // The new S-groups' lines first, so the counts line knows how many there are.
    std::vector<int> indices;
    std::string added;
    DataSGroupLines sgroup(added, lineEnd);
    const int atomCount = scan.AtomCount();
    for (const MolfileGroup& group : groups) {
        // Numbers stop at 999, and groups beyond that are not written. As kept never exceeds last,
        // the total also fits the three columns of the counts line.
        if (last + static_cast<int>(indices.size()) >= kMaxIndex) {
            break;
        }
        std::vector<int> numbers;
        for (int atom : group.atoms) {
            // Atom indices outside the connection table are left out, since reading would refuse
            // the whole atom line for one of them.
            if (atom >= 0 && atom < atomCount) {
                numbers.push_back(atom + 1);
            }
        }
        indices.push_back(last + static_cast<int>(indices.size()) + 1);
        sgroup.Write(indices.back(), kGroupField, numbers, groupValue(group));
    }
    // User numbers beyond the last atom are ignored. For 32 atoms the loop writes three S-groups,
    // of 15, 15 and 2 atoms.
    const size_t numbered = std::min(userNumbers.size(), static_cast<size_t>(atomCount));
    for (size_t first = 0; first < numbered && last + static_cast<int>(indices.size()) < kMaxIndex;
         first += kAtomsPerLine) {
        const size_t count = std::min(numbered - first, static_cast<size_t>(kAtomsPerLine));
        std::vector<int> numbers;
        for (size_t k = 0; k < count; ++k) {
            numbers.push_back(static_cast<int>(first + k) + 1);
        }
        indices.push_back(last + static_cast<int>(indices.size()) + 1);
        sgroup.Write(indices.back(), kNumberField, numbers, numbersValue(userNumbers, first, count));
    }
    std::string types;
    for (size_t first = 0; first < indices.size(); first += kEntriesPerLine) {
        const size_t count = std::min(indices.size() - first, static_cast<size_t>(kEntriesPerLine));
        char entry[16];
        std::snprintf(entry, sizeof entry, "M  STY%3d", static_cast<int>(count));
        types += entry;
        for (size_t k = 0; k < count; ++k) {
            std::snprintf(entry, sizeof entry, " %3d DAT", indices[first + k]);
            types += entry;
        }
        types += lineEnd;
    }

    std::string out;
    out.reserve(source.size() + types.size() + added.size() + 16);
    for (int i = 0; i < scan.EndLine(); ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        // Lines that are rewritten keep their own ending, which is empty for an unterminated last
        // line.
        const std::string ending = source.substr(line.end, line.next - line.end);
        if (i == scan.CountsLine()) {
            out += countsLine(scan.At(i), kept + static_cast<int>(indices.size())) + ending;
        } else if (!mentionsLibrarys(scan, i)) {
            out.append(source, line.begin, line.next - line.begin);
        } else if (isListLine(scan.At(i))) {
            const std::string rewritten = listLineWithout(scan, i);
            out += rewritten.empty() ? std::string() : rewritten + ending;
        }
    }
    // Needed when the copied part ends in an unterminated line; the first new line would otherwise
    // be joined to it.
    if (!out.empty() && out.back() != '\n') {
        out += lineEnd;
    }
    // The declarations go before the member lines that refer to them.
    out += types + added;
    if (scan.EndLine() < static_cast<int>(lines.size())) {
        // Copies "M  END" and everything after it byte for byte, so data that follows the
        // connection table is kept.
        out.append(source, lines[static_cast<size_t>(scan.EndLine())].begin, std::string::npos);
    } else {
        out += "M  END" + lineEnd;
    }
    return CString(out);
}

// A fault costs only the S-group it is found in, or the user numbers as a whole, and the rest is
// still returned. Without a counts line the atom count is 0 and the reading stays empty.
MolfileSGroupReading MolfileSGroups::Read(const CString& text)
{
    MolfileSGroupReading reading;
    Scan scan(text.str());
    // One number for each atom, 0 while none is given; all user-number S-groups fill this one
    // list.
    std::vector<int> numbers(static_cast<size_t>(scan.AtomCount()), 0);
    int numbersLine = 0;
    bool numbersBad = false;
    for (const auto& [index, sgroup] : scan.Groups()) {
        if (!scan.IsLibrarys(index)) {
            MolfileSGroup other;
            other.index = index;
            other.type = sgroup.type;
            for (int atom : sgroup.atoms) {
                other.atoms.push_back(atom - 1);
            }
            reading.others.push_back(std::move(other));
            continue;
        }
        if (sgroup.bad) {
            continue;
        }
        if (sgroup.valueLine == 0) {
            // Adding an error during this loop is fine, since Fail changes the message list and
            // not the map being walked.
            scan.Fail(sgroup.typeLine, "S-group " + std::to_string(index) + " (" + sgroup.field.str() +
                                           ") has no M  SED line");
            continue;
        }
        if (sgroup.field == kNumberField) {
            const std::vector<std::string> values = splitAt(sgroup.value, ' ');
            long number = 0;
            // One value for each atom; two blanks in a row give an empty part, which changes the
            // count or fails as an integer.
            bool ok = values.size() == sgroup.atoms.size();
            for (size_t k = 0; ok && k < values.size(); ++k) {
                ok = wholeInteger(values[k], number) && number >= 1 && number <= scan.AtomCount();
                if (ok) {
                    numbers[static_cast<size_t>(sgroup.atoms[k] - 1)] = static_cast<int>(number);
                }
            }
            // Keeps the line of the first user-number S-group, where a fault of the numbering as a
            // whole is reported.
            numbersLine = numbersLine == 0 ? sgroup.valueLine : numbersLine;
            if (!ok) {
                scan.Fail(sgroup.valueLine - 1, "the user numbers do not match the S-group's atoms");
                numbersBad = true;
            }
            continue;
        }
        MolfileGroup group;
        if (!readGroupValue(sgroup.value, group)) {
            scan.Fail(sgroup.valueLine - 1, "the value is not method|method name|group name|#RRGGBB");
            continue;
        }
        for (int atom : sgroup.atoms) {
            group.atoms.push_back(atom - 1);
        }
        reading.groups.push_back(std::move(group));
    }
    // After a fault in one of the S-groups the whole numbering is dropped without a second
    // message.
    if (numbersLine != 0 && !numbersBad) {
        // A numbering is whole or not at all: each atom one number, each number once.
        std::vector<bool> used(numbers.size() + 1, false);
        bool whole = true;
        for (int number : numbers) {
            // Slot 0 takes atoms without a number, so the index is always valid. For three atoms
            // numbered 2, 3, 2 the third finds slot 2 used and the numbering is refused.
            whole = whole && number >= 1 && !used[static_cast<size_t>(number)];
            used[static_cast<size_t>(number < 1 ? 0 : number)] = true;
        }
        if (whole) {
            reading.userNumbers = numbers;
        } else {
            scan.Fail(numbersLine - 1, "the user numbers do not give each atom one number of its own");
        }
    }
    // Comes last, because the checks above still add to the scan's messages.
    reading.errors = std::move(scan.Errors());
    return reading;
}

}  // namespace kelvane
