#include <charconv>
#include <cmath>
#include <vector>

#include "chemistry/BondEnds.h"
#include "chemistry/PeriodicTable.h"
#include "molecule/CMolecule.h"

namespace {

// An aromatic bond (type 4) shares its second electron pair over the ring,
// so it counts as one and a half bonds at each end.
const int kAromaticBond = 4;

double bondOrderSum(int order)
{
    return order == kAromaticBond ? 1.5 : static_cast<double>(order);
}

// The elements whose hydrogens follow from a plain valence model.
bool takesComputedHydrogens(int atomicNumber)
{
    switch (atomicNumber) {
    case 5: case 6: case 7: case 8: case 9: case 15: case 16: case 17: case 35: case 53:
        return true;
    default:
        return false;
    }
}

// Unpaired or non-bonding electrons of a radical, each taking the place of
// one hydrogen: a doublet has one, a singlet or a triplet two.
int radicalElectrons(int radical)
{
    switch (radical) {
    case 2:
        return 1;
    case 1:
    case 3:
        return 2;
    default:
        return 0;
    }
}

// How a formal charge changes the table's default valence: up for the
// onium elements (N+, O+), down for the anions (O-); carbon loses a bond
// for either sign (carbocation, carbanion), boron gains one as borate.
double chargeTerm(int atomicNumber, int charge)
{
    if (atomicNumber == 6) {
        return -std::fabs(static_cast<double>(charge));
    }
    if (atomicNumber == 5) {
        return -static_cast<double>(charge);
    }
    return static_cast<double>(charge);
}

short hydrogenCount(double h)
{
    const double whole = std::floor(h);
    if (whole <= 0.0) {
        return 0;
    }
    return whole >= 32767.0 ? short{32767} : static_cast<short>(whole);
}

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

}  // namespace

void CMolecule::calcHydrogens()
{
    const int numAtoms = m_atoms.GetCount();
    std::vector<double> bondSums(static_cast<size_t>(numAtoms), 0.0);
    for (int j = 0; j < m_bonds.GetCount(); ++j) {
        const Bond& bond = m_bonds.GetAt(j);
        if (kelvane::bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
            continue;
        }
        // An end that names no atom of the molecule adds to no atom.
        for (int atomNumber : {bond.GetAtom1(), bond.GetAtom2()}) {
            const int atomIndex = kelvane::bondEndIndex(atomNumber, numAtoms);
            if (atomIndex >= 0) {
                bondSums[static_cast<size_t>(atomIndex)] += bondOrderSum(bond.GetOrder());
            }
        }
    }
    for (int a = 0; a < numAtoms; ++a) {
        Atom& atom = m_atoms.GetAt(a);
        const int atomicNumber = PeriodicTable::GetAtomicNumber(atom.m_id);
        if (!takesComputedHydrogens(atomicNumber)) {
            continue;
        }
        double h = atom.m_valence - bondSums[static_cast<size_t>(a)];
        // A valence written in the atom line is the atom's total, already net
        // of its charge and its radical.
        if (!atom.m_valenceFromFile) {
            h += chargeTerm(atomicNumber, atom.m_charge) - radicalElectrons(atom.m_radical);
        }
        atom.SetNumHydrogens(hydrogenCount(h));
    }
}

namespace {

// The symbol counts of the atoms plus their hydrogen counts under "H": only
// positive counts for a formula; every count, even 0, for the weight.
SymbolCounts countSymbols(List<Atom>& atoms, bool forWeight)
{
    SymbolCounts counts;
    int hydrogens = 0;
    bool anyHydrogens = false;
    for (int a = 0; a < atoms.GetCount(); ++a) {
        const Atom& atom = atoms.GetAt(a);
        counts.add(atom.m_id, 1);
        if (forWeight || atom.GetNumHydrogens() > 0) {
            hydrogens += atom.GetNumHydrogens();
            anyHydrogens = true;
        }
    }
    // One entry for all of them: a sum is the same whichever atom adds first.
    if (anyHydrogens) {
        static const CString kHydrogen("H");
        counts.add(kHydrogen, hydrogens);
    }
    return counts;
}

}  // namespace

CString CMolecule::GetFormula()
{
    // Elements above neon first, then the light ones (hydrogen among them)
    // and the symbols without a row; each group in byte order.
    const SymbolCounts counts = countSymbols(m_atoms, false);
    CString heavy;
    CString light;
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        appendCount(PeriodicTable::GetAtomicNumber(entry.symbol) > 10 ? heavy : light, entry.symbol, entry.count);
    }
    return heavy + light;
}

CString CMolecule::GetHillFormula()
{
    const SymbolCounts counts = countSymbols(m_atoms, false);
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

double CMolecule::GetMolWt()
{
    // Summed in ascending symbol order, as PeriodicTable::GetWeight adds a
    // count map, so both give the same double.
    const SymbolCounts counts = countSymbols(m_atoms, true);
    double sum = 0.0;
    for (const SymbolCounts::Entry& entry : counts.entries()) {
        sum = PeriodicTable::GetAtomicWeight(entry.symbol) * static_cast<double>(entry.count) + sum;
    }
    return sum;
}
