// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/MolecularFormula.h"

#include <charconv>
#include <string>
#include <vector>

#include "chemistry/IsotopeMasses.h"
#include "chemistry/ElementIndex.h"

namespace kelvane {

namespace {

// Atom counts by symbol, kept in ascending byte order of the symbol, for
// the formulas and for the weight at once. A molecule has a handful of
// distinct symbols, so a sorted array is the cheapest ordered map here.
class SymbolCounts {
public:
    struct Entry {
        CString symbol;
        // What the formulas write: every atom, and hydrogen counts above 0.
        int count;
        // What the weight sums: unlabelled atoms, and every hydrogen count.
        int weighed;
        // Hydrogen stands in the formulas only where some atom has any.
        bool written;
        // An element above neon, which the formula writes first.
        bool heavy;
    };

    SymbolCounts() { m_entries.reserve(kTypicalSymbols); }

    void add(const CString& symbol, int count, int weighed, bool written)
    {
        // Atoms of one element tend to stand together, so the entry added
        // to last is the likeliest.
        if (m_last < m_entries.size() && sameSymbol(m_entries[m_last].symbol, symbol)) {
            addTo(m_entries[m_last], count, weighed, written);
            return;
        }
        auto it = m_entries.begin();
        for (; it != m_entries.end(); ++it) {
            const int order = it->symbol.Compare(symbol);
            if (order == 0) {
                addTo(*it, count, weighed, written);
                m_last = static_cast<size_t>(it - m_entries.begin());
                return;
            }
            if (order > 0) {
                break;
            }
        }
        m_last = static_cast<size_t>(it - m_entries.begin());
        m_entries.insert(it, Entry{symbol, count, weighed, written, ElementIndex::AtomicNumber(symbol) > 10});
    }

    // The formulas' count of a one-letter symbol; 0 where it is not written.
    int countOf(char letter) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.written && isSymbol(entry.symbol, letter)) {
                return entry.count;
            }
        }
        return 0;
    }

    static bool isSymbol(const CString& symbol, char letter)
    {
        return symbol.GetLength() == 1 && symbol.GetString()[0] == letter;
    }

    const std::vector<Entry>& entries() const { return m_entries; }

    void clear()
    {
        m_entries.clear();
        m_last = 0;
        labelledMass = 0.0;
    }

    // Isotope masses of the labelled atoms, in atom order.
    double labelledMass = 0.0;

private:
    static constexpr size_t kTypicalSymbols = 8;

    static void addTo(Entry& entry, int count, int weighed, bool written)
    {
        entry.count += count;
        entry.weighed += weighed;
        entry.written = entry.written || written;
    }

    // Symbols are a byte or two: compared in place, without a memcmp call.
    static bool sameSymbol(const CString& a, const CString& b)
    {
        const int length = a.GetLength();
        if (length != b.GetLength()) {
            return false;
        }
        const char* x = a.GetString();
        const char* y = b.GetString();
        for (int i = 0; i < length; ++i) {
            if (x[i] != y[i]) {
                return false;
            }
        }
        return true;
    }

    std::vector<Entry> m_entries;
    size_t m_last = 0;
};

// Appends symbol and, above 1, its count, byte by byte: both are a few
// bytes, and a call to append each piece showed.
void appendCount(std::string& formula, const CString& symbol, int count)
{
    const char* bytes = symbol.GetString();
    for (int i = 0; i < symbol.GetLength(); ++i) {
        formula.push_back(bytes[i]);
    }
    if (count > 1) {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, count);
        for (const char* digit = digits; digit != end.ptr; ++digit) {
            formula.push_back(*digit);
        }
    }
}


const CString& hydrogenSymbol()
{
    static const CString kHydrogen("H");
    return kHydrogen;
}

// Deuterium and tritium are hydrogen: formulas count them under "H", as
// they count a labelled carbon under "C".
const CString& elementSymbol(const Atom& atom)
{
    const CString& symbol = atom.m_id;
    const char first = symbol.GetString()[0];
    return symbol.GetLength() == 1 && (first == 'D' || first == 'T') ? hydrogenSymbol() : symbol;
}

// Kept out of line so that the caller holds the address instead of looking
// the thread-local up again, which in a library is a call.
[[gnu::noinline]] SymbolCounts& countScratch()
{
    thread_local SymbolCounts t_counts;
    return t_counts;
}

// The symbol counts of the atoms plus their hydrogen counts under "H". The
// weight leaves labelled atoms out of its counts and adds their isotope
// masses instead. The counts are the thread's own, valid until its next
// count, so that counting allocates nothing once they have grown.
const SymbolCounts& countSymbols(const List<Atom>& atoms)
{
    SymbolCounts& counts = countScratch();
    counts.clear();
    int written = 0;
    int weighed = 0;
    bool anyHydrogens = false;
    for (const Atom& atom : atoms) {
        const CString& symbol = elementSymbol(atom);
        const bool labelled = atom.m_isotope > 0;
        if (labelled) {
            counts.labelledMass += IsotopeMasses::GetMass(ElementIndex::AtomicNumber(symbol), atom.m_isotope);
        }
        counts.add(symbol, 1, labelled ? 0 : 1, true);
        weighed += atom.GetNumHydrogens();
        if (atom.GetNumHydrogens() > 0) {
            written += atom.GetNumHydrogens();
            anyHydrogens = true;
        }
    }
    // One entry for all of them: a sum is the same whichever atom adds first.
    counts.add(hydrogenSymbol(), written, weighed, anyHydrogens);
    return counts;
}

CString formulaOf(const SymbolCounts& counts)
{
    // Elements above neon first, then the light ones (hydrogen among them)
    // and the symbols without a row; each group in byte order.
    std::string formula;
    for (const bool heavy : {true, false}) {
        for (const SymbolCounts::Entry& entry : counts.entries()) {
            if (entry.written && entry.heavy == heavy) {
                appendCount(formula, entry.symbol, entry.count);
            }
        }
    }
    return CString(formula);
}

CString hillFormulaOf(const SymbolCounts& counts)
{
    static const CString kCarbon("C");
    const int carbons = counts.countOf('C');
    std::string formula;
    if (carbons > 0) {
        appendCount(formula, kCarbon, carbons);
        const int hydrogens = counts.countOf('H');
        if (hydrogens > 0) {
            appendCount(formula, hydrogenSymbol(), hydrogens);
        }
    }
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        const bool carbonOrHydrogen =
            SymbolCounts::isSymbol(entry.symbol, 'C') || SymbolCounts::isSymbol(entry.symbol, 'H');
        if (entry.written && (carbons == 0 || !carbonOrHydrogen)) {
            appendCount(formula, entry.symbol, entry.count);
        }
    }
    return CString(formula);
}

double weightOf(const SymbolCounts& counts)
{
    // Summed in ascending symbol order, as PeriodicTable::GetWeight adds a
    // count map, so both give the same double; a symbol without unlabelled
    // atoms adds an exact 0. Labelled atoms weigh their isotope's mass,
    // added last, so a molecule without labels gives the same double as the
    // count map.
    double sum = 0.0;
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        sum = ElementIndex::AtomicWeight(entry.symbol) * static_cast<double>(entry.weighed) + sum;
    }
    return sum + counts.labelledMass;
}

}  // namespace

CString MolecularFormula::GetFormula(const List<Atom>& atoms)
{
    return formulaOf(countSymbols(atoms));
}

CString MolecularFormula::GetHillFormula(const List<Atom>& atoms)
{
    return hillFormulaOf(countSymbols(atoms));
}

double MolecularFormula::GetMolWt(const List<Atom>& atoms)
{
    return weightOf(countSymbols(atoms));
}

MolecularFormula::Summary MolecularFormula::GetSummary(const List<Atom>& atoms)
{
    const SymbolCounts& counts = countSymbols(atoms);
    return Summary{formulaOf(counts), hillFormulaOf(counts), weightOf(counts)};
}

}  // namespace kelvane
