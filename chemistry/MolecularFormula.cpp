#include "chemistry/MolecularFormula.h"

#include <charconv>
#include <vector>

#include "chemistry/IsotopeMasses.h"
#include "chemistry/PeriodicTable.h"

namespace kelvane {

namespace {

// Atom counts by symbol, kept in ascending byte order of the symbol. A
// molecule has a handful of distinct symbols, so a sorted array is the
// cheapest ordered map here.
class SymbolCounts {
public:
    struct Entry {
        CString symbol;
        int count;
    };

    SymbolCounts() { m_entries.reserve(kTypicalSymbols); }

    void add(const CString& symbol, int count)
    {
        // Atoms of one element tend to stand together, so the entry added
        // to last is the likeliest.
        if (m_last < m_entries.size() && sameSymbol(m_entries[m_last].symbol, symbol)) {
            m_entries[m_last].count += count;
            return;
        }
        auto it = m_entries.begin();
        for (; it != m_entries.end(); ++it) {
            const int order = it->symbol.Compare(symbol);
            if (order == 0) {
                it->count += count;
                m_last = static_cast<size_t>(it - m_entries.begin());
                return;
            }
            if (order > 0) {
                break;
            }
        }
        m_last = static_cast<size_t>(it - m_entries.begin());
        m_entries.insert(it, Entry{symbol, count});
    }

    int countOf(const char* symbol) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.symbol == symbol) {
                return entry.count;
            }
        }
        return 0;
    }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    static constexpr size_t kTypicalSymbols = 8;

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

void appendCount(CString& formula, const CString& symbol, int count)
{
    formula += symbol;
    if (count > 1) {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, count);
        formula.Append(digits, static_cast<int>(end.ptr - digits));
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

// The symbol counts of the atoms plus their hydrogen counts under "H": only
// positive counts for a formula; every count, even 0, for the weight. For
// the weight, labelled atoms are left out of the counts and their isotope
// masses added to labelledMass instead.
SymbolCounts countSymbols(const List<Atom>& atoms, bool forWeight, double* labelledMass = nullptr)
{
    SymbolCounts counts;
    int hydrogens = 0;
    bool anyHydrogens = false;
    for (int a = 0; a < atoms.GetCount(); ++a) {
        const Atom& atom = atoms.GetAt(a);
        const CString& symbol = elementSymbol(atom);
        if (labelledMass && atom.m_isotope > 0) {
            *labelledMass += IsotopeMasses::GetMass(PeriodicTable::GetAtomicNumber(symbol), atom.m_isotope);
        } else {
            counts.add(symbol, 1);
        }
        if (forWeight || atom.GetNumHydrogens() > 0) {
            hydrogens += atom.GetNumHydrogens();
            anyHydrogens = true;
        }
    }
    // One entry for all of them: a sum is the same whichever atom adds first.
    if (anyHydrogens) {
        counts.add(hydrogenSymbol(), hydrogens);
    }
    return counts;
}

}  // namespace

CString MolecularFormula::GetFormula(const List<Atom>& atoms)
{
    // Elements above neon first, then the light ones (hydrogen among them)
    // and the symbols without a row; each group in byte order.
    const SymbolCounts counts = countSymbols(atoms, false);
    CString heavy;
    CString light;
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        appendCount(PeriodicTable::GetAtomicNumber(entry.symbol) > 10 ? heavy : light, entry.symbol, entry.count);
    }
    return heavy + light;
}

CString MolecularFormula::GetHillFormula(const List<Atom>& atoms)
{
    const SymbolCounts counts = countSymbols(atoms, false);
    const int carbons = counts.countOf("C");
    CString formula;
    if (carbons > 0) {
        appendCount(formula, "C", carbons);
        const int hydrogens = counts.countOf("H");
        if (hydrogens > 0) {
            appendCount(formula, "H", hydrogens);
        }
    }
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        if (carbons == 0 || (entry.symbol != "C" && entry.symbol != "H")) {
            appendCount(formula, entry.symbol, entry.count);
        }
    }
    return formula;
}

double MolecularFormula::GetMolWt(const List<Atom>& atoms)
{
    // Summed in ascending symbol order, as PeriodicTable::GetWeight adds a
    // count map, so both give the same double.
    // Labelled atoms weigh their isotope's mass, added last, so a molecule
    // without labels gives the same double as the count map.
    double labelledMass = 0.0;
    const SymbolCounts counts = countSymbols(atoms, true, &labelledMass);
    double sum = 0.0;
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        sum = PeriodicTable::GetAtomicWeight(entry.symbol) * static_cast<double>(entry.count) + sum;
    }
    return sum + labelledMass;
}

}  // namespace kelvane
