#include "molecule/CMolecule.h"

#include <cstring>

#include "molecule/MolfileFields.h"

namespace {

const char kV3000Message[] = "Format error in the .mol file, V3000 version is not supported.";
const char kNoAtomsMessage[] = "Format error on the .mol file, Number of atom = 0.";
const char kIncompleteMessage[] = "Format error on the .mol file, the atom or bond block is incomplete.";

// Line index of the counts line, and of the first atom line.
const int kCountsLine = 3;
const int kFirstAtomLine = 4;

// Line i (0-based), or an empty line where the text has none: a short text
// is reported once as incomplete, not once per missing line.
const CString& lineAt(const Array<CString>& lines, int i)
{
    static const CString s_missing;
    return i >= 0 && i < lines.GetSize() ? lines[i] : s_missing;
}

bool startsWith(const CString& line, const char* prefix)
{
    const int n = static_cast<int>(std::strlen(prefix));
    return line.GetLength() >= n && std::memcmp(line.GetString(), prefix, static_cast<size_t>(n)) == 0;
}

// Splits text at each '\n' into lines that keep everything else, '\r'
// included. Lines keep any length, and text after the last '\n' is a line
// of its own, so nothing of the text is lost.
void splitLines(const CString& text, Array<CString>& lines)
{
    const char* begin = text.GetString();
    const char* const end = begin + text.GetLength();
    int newlines = 0;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))));
         ++p) {
        ++newlines;
    }
    lines.Grow(newlines + 1);
    while (begin < end) {
        const char* stop = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
        const char* lineEnd = stop ? stop : end;
        lines.Add(CString(begin, static_cast<int>(lineEnd - begin)));
        begin = stop ? stop + 1 : end;
    }
}

// A header of two lines: repeating the name line moves every line down by
// one, so that the counts line comes fourth.
void repeatNameLine(Array<CString>& lines)
{
    Array<CString> shifted(lines.GetSize() + 1);
    shifted.Add(lines[0]);
    shifted.Append(lines);
    lines = shifted;
}

// One "M  CHG" or "M  RAD" line: the entry count in columns 7-9, then per
// entry k the atom number in columns 8k+2 to 8k+5 and the value in 8k+6 to
// 8k+9. Entries are read from this line alone; an entry past its end reads
// as atom 0, which names no atom.
template <class Apply>
void forEachEntry(const CString& line, Apply apply)
{
    const int entries = kelvane::integerColumns(line, 7, 3);
    for (int k = 1; k <= entries && 8 * k + 2 <= line.GetLength(); ++k) {
        const int atomNumber = kelvane::integerColumns(line, 8 * k + 2, 4);
        const int value = kelvane::integerColumns(line, 8 * k + 6, 4);
        apply(atomNumber, value);
    }
}

// Applies the "M  RAD" and then the "M  CHG" lines that begin a line before
// the first "M  END" line (or the end of the text): every line of each kind
// counts, since writers continue a long list on further lines. Radicals go
// first so that a charge given for the same atom wins. Atom numbers outside the atom list are ignored.
void applyPropertyLines(const Array<CString>& lines, List<Atom>& atoms)
{
    int end = 0;
    while (end < lines.GetSize() && !startsWith(lines[end], "M  END")) {
        ++end;
    }
    auto atomAt = [&atoms](int atomNumber) {
        return atomNumber >= 1 && atomNumber <= atoms.GetCount() ? &atoms.GetAt(atomNumber - 1) : nullptr;
    };
    for (int i = 0; i < end; ++i) {
        if (startsWith(lines[i], "M  RAD")) {
            forEachEntry(lines[i], [&](int atomNumber, int value) {
                if (Atom* atom = atomAt(atomNumber)) {
                    atom->m_radical = value;
                    atom->m_charge = 0;
                }
            });
        }
    }
    for (int i = 0; i < end; ++i) {
        if (startsWith(lines[i], "M  CHG")) {
            forEachEntry(lines[i], [&](int atomNumber, int value) {
                if (Atom* atom = atomAt(atomNumber)) {
                    atom->m_charge = value;
                }
            });
        }
    }
}

}  // namespace

bool CMolecule::ParseLines(const CString& text)
{
    m_molfileText = text;
    m_molFile.SetBuffer(text);
    destroy();
    init();
    Array<CString> lines;
    splitLines(text, lines);
    return ParseLines(lines);
}

bool CMolecule::IsFileValid(Array<CString>& lines)
{
    if (lines.GetSize() > 3 && lines[1].Find("ISISHOST") >= 0) {
        return true;
    }
    if (lineAt(lines, kCountsLine).Find("V3000") >= 0) {
        AfxMessageBox(kV3000Message, MB_OK);
        return false;
    }
    return true;
}

int CMolecule::ParseNumAtoms(const CString& line)
{
    return kelvane::integerColumns(line, 1, 3);
}

int CMolecule::ParseNumBonds(const CString& line)
{
    return kelvane::integerColumns(line, 4, 3);
}

bool CMolecule::ParseLines(Array<CString>& lines)
{
    if (lines.GetSize() < 3 || !IsFileValid(lines)) {
        return false;
    }
    destroy();
    int numAtoms = ParseNumAtoms(lineAt(lines, kCountsLine));
    int numBonds = ParseNumBonds(lineAt(lines, kCountsLine));
    if (numAtoms <= 0) {
        repeatNameLine(lines);
        numAtoms = ParseNumAtoms(lineAt(lines, kCountsLine));
        numBonds = ParseNumBonds(lineAt(lines, kCountsLine));
        if (numAtoms <= 0) {
            AfxMessageBox(kNoAtomsMessage, MB_OK);
            return false;
        }
    }
    if (numBonds < 0) {
        numBonds = 0;
    }
    const int firstBondLine = kFirstAtomLine + numAtoms;
    if (lines.GetSize() < firstBondLine + numBonds) {
        AfxMessageBox(kIncompleteMessage, MB_OK);
        return false;
    }

    for (int i = 0; i < numAtoms; ++i) {
        m_atoms.AddNew();
    }
    for (int j = 0; j < numBonds; ++j) {
        m_bonds.AddNew();
    }
    for (int i = 0; i < numAtoms; ++i) {
        Atom& atom = m_atoms.GetAt(i);
        atom.Parse(lines[kFirstAtomLine + i]);
        atom.SetUserNumber(i + 1);
    }
    applyPropertyLines(lines, m_atoms);
    for (int j = 0; j < numBonds; ++j) {
        m_bonds.GetAt(j).Parse(lines[firstBondLine + j]);
    }
    CalcBounds();
    calcHydrogens();
    return true;
}
