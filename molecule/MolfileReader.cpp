// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/MolfileReader.h"

#include <cstring>
#include <vector>

#include "molecule/ConnectionTableLines.h"
#include "platform/MessageBox.h"

namespace kelvane {

namespace {

const char kV3000Message[] = "Format error in the .mol file, V3000 version is not supported.";
const char kNoAtomsMessage[] = "Format error on the .mol file, Number of atom = 0.";
const char kIncompleteMessage[] = "Format error on the .mol file, the atom or bond block is incomplete.";

// Line index of the counts line, and of the first atom line.
const int kCountsLine = 3;
const int kFirstAtomLine = 4;

using kelvane::LineView;

// A thread keeps this many line views between records at most.
const size_t kKeptLineViews = size_t(1) << 16;

// Columns column to column + 2 of the counts line: the atom count at 1, the
// bond count at 4.
int countsField(LineView countsLine, int column)
{
    return kelvane::integerColumns(countsLine, column, 3);
}

std::vector<LineView> viewsOf(const Array<CString>& lines)
{
    std::vector<LineView> views;
    views.reserve(static_cast<size_t>(lines.GetSize()));
    for (int i = 0; i < lines.GetSize(); ++i) {
        views.emplace_back(lines[i]);
    }
    return views;
}

// The lines of a text as the reader sees them. After the header shift the
// name line stands twice, so every later line moves down by one; a line the
// text does not have reads as empty, so a short text is reported once as
// incomplete, not once per missing line.
class MolfileLines {
public:
    MolfileLines(const LineView* lines, int count) : m_lines(lines), m_count(count) {}

    int Count() const { return m_count + m_shift; }
    LineView operator[](int i) const
    {
        const int at = i > 0 ? i - m_shift : i;
        return at >= 0 && at < m_count ? m_lines[at] : LineView();
    }
    void RepeatNameLine() { m_shift = 1; }
    // Lines i, i + 1, ... where the text has them all: i above 0 and every
    // line asked for below Count().
    const LineView* Run(int i) const { return m_lines + (i - m_shift); }

private:
    const LineView* m_lines;
    int m_count;
    int m_shift = 0;
};

template <int N>
bool startsWith(LineView line, const char (&prefix)[N])
{
    return kelvane::startsWith(line, prefix, N - 1);
}

bool contains(LineView line, const char* word)
{
    const size_t n = std::strlen(word);
    const char* const end = line.text + line.length;
    for (const char* p = line.text; static_cast<size_t>(end - p) >= n; ++p) {
        p = static_cast<const char*>(std::memchr(p, word[0], static_cast<size_t>(end - p) - n + 1));
        if (!p) {
            return false;
        }
        if (std::memcmp(p, word, n) == 0) {
            return true;
        }
    }
    return false;
}

// Splits text at each '\n' into views of lines that keep everything else,
// '\r' included. Lines keep any length, and text after the last '\n' is a
// line of its own, so nothing of the text is lost.
void splitLines(const CString& text, std::vector<LineView>& lines)
{
    lines.clear();
    const char* begin = text.GetString();
    const char* const end = begin + text.GetLength();
    while (begin < end) {
        const char* stop = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
        const char* lineEnd = stop ? stop : end;
        lines.emplace_back(begin, static_cast<int>(lineEnd - begin));
        begin = stop ? stop + 1 : end;
    }
}

bool isFileValid(const MolfileLines& lines)
{
    if (lines.Count() > 3 && contains(lines[1], "ISISHOST")) {
        return true;
    }
    if (contains(lines[kCountsLine], "V3000")) {
        AfxMessageBox(kV3000Message, MB_OK);
        return false;
    }
    return true;
}

// One "M  CHG", "M  RAD" or "M  ISO" line: the entry count in columns 7-9,
// then per entry k the atom number in columns 8k+2 to 8k+5 and the value in
// 8k+6 to 8k+9. Entries are read from this line alone; an entry past its end reads
// as atom 0, which names no atom.
template <class Apply>
void forEachEntry(LineView line, Apply apply)
{
    const int entries = kelvane::integerColumns(line, 7, 3);
    for (int k = 1; k <= entries && 8 * k + 2 <= line.length; ++k) {
        const int atomNumber = kelvane::integerColumns(line, 8 * k + 2, 4);
        const int value = kelvane::integerColumns(line, 8 * k + 6, 4);
        apply(atomNumber, value);
    }
}

// Applies the "M  RAD" lines, then the "M  CHG" and "M  ISO" lines, that
// begin a line before the first "M  END" line (or the end of the text):
// every line of each kind counts, since writers continue a long list on
// further lines. Radicals go first so that a charge given for the same atom
// wins. Atom numbers outside the atom list are ignored.
void applyPropertyLines(const MolfileLines& lines, List<Atom>& atoms)
{
    int end = 0;
    // Property lines stand after the bond block, so both passes below
    // start at the first line that could be one. Every line is looked at,
    // most only at their first byte.
    int first = -1;
    for (const int count = lines.Count(); end < count; ++end) {
        const LineView line = lines[end];
        if (line.length >= 3 && line.text[0] == 'M' && line.text[1] == ' ' && line.text[2] == ' ') {
            if (startsWith(line, "M  END")) {
                break;
            }
            first = first < 0 ? end : first;
        }
    }
    first = first < 0 ? end : first;
    auto atomAt = [&atoms](int atomNumber) {
        return atomNumber >= 1 && atomNumber <= atoms.GetCount() ? &atoms.GetAt(atomNumber - 1) : nullptr;
    };
    for (int i = first; i < end; ++i) {
        if (startsWith(lines[i], "M  RAD")) {
            forEachEntry(lines[i], [&](int atomNumber, int value) {
                if (Atom* atom = atomAt(atomNumber)) {
                    atom->m_radical = value;
                    atom->m_charge = 0;
                }
            });
        }
    }
    for (int i = first; i < end; ++i) {
        if (startsWith(lines[i], "M  CHG")) {
            forEachEntry(lines[i], [&](int atomNumber, int value) {
                if (Atom* atom = atomAt(atomNumber)) {
                    atom->m_charge = value;
                }
            });
        } else if (startsWith(lines[i], "M  ISO")) {
            // The mass number itself; it overrides the atom line's mass
            // difference, and a later entry for the same atom wins.
            forEachEntry(lines[i], [&](int atomNumber, int value) {
                if (Atom* atom = atomAt(atomNumber)) {
                    atom->m_isotope = value > 0 ? value : 0;
                }
            });
        }
    }
}

// One list of views per thread, kept between records so that splitting
// allocates nothing once it has grown; a giant record's list is let go.
// Kept out of line so that the caller holds the address instead of looking
// the thread-local up again at every line, which in a library is a call.
[[gnu::noinline]] std::vector<LineView>& lineScratch()
{
    thread_local std::vector<LineView> t_lines;
    return t_lines;
}

}  // namespace

bool MolfileReader::ParseLines(const CString& text)
{
    std::vector<LineView>& lines = lineScratch();
    splitLines(text, lines);
    const bool read = readLines(lines.data(), static_cast<int>(lines.size()));
    if (lines.capacity() > kKeptLineViews) {
        std::vector<LineView>().swap(lines);
    }
    return read;
}

bool MolfileReader::IsFileValid(Array<CString>& lines)
{
    const std::vector<LineView> views = viewsOf(lines);
    return isFileValid(MolfileLines(views.data(), static_cast<int>(views.size())));
}

int MolfileReader::ParseNumAtoms(const CString& line)
{
    return countsField(line, 1);
}

int MolfileReader::ParseNumBonds(const CString& line)
{
    return countsField(line, 4);
}

bool MolfileReader::ParseLines(Array<CString>& lines)
{
    const std::vector<LineView> views = viewsOf(lines);
    return readLines(views.data(), static_cast<int>(views.size()));
}

bool MolfileReader::readLines(const LineView* lineViews, int count)
{
    MolfileLines lines(lineViews, count);
    if (lines.Count() < 3 || !isFileValid(lines)) {
        return false;
    }
    m_atoms.Clear();
    m_bonds.Clear();
    int numAtoms = countsField(lines[kCountsLine], 1);
    int numBonds = countsField(lines[kCountsLine], 4);
    if (numAtoms <= 0) {
        lines.RepeatNameLine();
        numAtoms = countsField(lines[kCountsLine], 1);
        numBonds = countsField(lines[kCountsLine], 4);
        if (numAtoms <= 0) {
            AfxMessageBox(kNoAtomsMessage, MB_OK);
            return false;
        }
    }
    if (numBonds < 0) {
        numBonds = 0;
    }
    const int firstBondLine = kFirstAtomLine + numAtoms;
    if (lines.Count() < firstBondLine + numBonds) {
        AfxMessageBox(kIncompleteMessage, MB_OK);
        return false;
    }

    m_atoms.Reserve(numAtoms);
    m_bonds.Reserve(numBonds);
    for (int i = 0; i < numAtoms; ++i) {
        m_atoms.AddNew();
    }
    for (int j = 0; j < numBonds; ++j) {
        m_bonds.AddNew();
    }
    // Both blocks are in the text, as tested above.
    const LineView* line = lines.Run(kFirstAtomLine);
    int number = 0;
    for (Atom& atom : m_atoms) {
        kelvane::readAtomLine(atom, *line++);
        atom.SetUserNumber(++number);
    }
    applyPropertyLines(lines, m_atoms);
    line = lines.Run(firstBondLine);
    for (Bond& bond : m_bonds) {
        kelvane::readBondLine(bond, *line++);
    }
    return true;
}

}  // namespace kelvane
