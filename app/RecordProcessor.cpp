#include "app/RecordProcessor.h"

#include "app/MessageCollector.h"
#include "app/MoleculeReader.h"
#include "chemistry/BondEnds.h"

namespace {

constexpr size_t kMaxErrorNameBytes = 80;

// A kind of bond line the library reads although it names no bond a
// chemist would write; the report is of the molecule the library keeps, so
// the user is told.
struct OddBondKind {
    bool (*matches)(const Bond& bond, int atomCount);
    std::string (*describe)(const Bond& bond, int atomCount);
    const char* plural;       // what the bonds do, after "N bonds "
    const char* singularEnd;  // what the library makes of one, or ""
    const char* pluralEnd;
};

bool namesNoAtom(const Bond& bond, int atomCount)
{
    return kelvane::bondEndIndex(bond.GetAtom1(), atomCount) < 0 ||
           kelvane::bondEndIndex(bond.GetAtom2(), atomCount) < 0;
}

std::string describeMissingAtom(const Bond& bond, int atomCount)
{
    const int missing = kelvane::bondEndIndex(bond.GetAtom1(), atomCount) < 0 ? bond.GetAtom1() : bond.GetAtom2();
    return "names atom " + std::to_string(missing) + ", which the record does not have";
}

bool joinsAnAtomToItself(const Bond& bond, int atomCount)
{
    return !namesNoAtom(bond, atomCount) && kelvane::bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2());
}

std::string describeSelfBond(const Bond& bond, int)
{
    return "joins atom " + std::to_string(bond.GetAtom1()) + " to itself";
}

// An end that names no atom joins nothing (no ring, no connection), while
// the other end's bond sum still counts the bond; a bond from an atom to
// itself bonds nothing at all.
constexpr OddBondKind kOddBondKinds[] = {
    {namesNoAtom, describeMissingAtom, "name an atom the record does not have", "", ""},
    {joinsAnAtomToItself, describeSelfBond, "join an atom to itself", "; it bonds nothing", "; they bond nothing"},
};

// A warning for the bonds of one kind, naming the first, or "" when none is.
std::string oddBondWarning(CMolecule& molecule, const OddBondKind& kind)
{
    const int atomCount = molecule.GetNumAtoms();
    int count = 0;
    int first = 0;
    for (int j = 0; j < molecule.GetNumBonds(); ++j) {
        if (kind.matches(molecule.GetBondAt(j), atomCount) && count++ == 0) {
            first = j;
        }
    }
    if (count == 0) {
        return std::string();
    }
    const std::string named =
        "bond " + std::to_string(first + 1) + " " + kind.describe(molecule.GetBondAt(first), atomCount);
    if (count == 1) {
        return "warning: " + named + kind.singularEnd;
    }
    return "warning: " + std::to_string(count) + " bonds " + kind.plural + " (the first: " + named + ")" +
           kind.pluralEnd;
}

}  // namespace

RecordProcessor::RecordProcessor(const InfoOptions& options, const ReportFormat& format)
    : m_options(options), m_format(format)
{
}

void RecordProcessor::Process(const std::string& file, const SdRecord& record, BatchOutput& output)
{
    m_report.file = file;
    m_report.record = record.number;
    m_report.withRings = m_options.rings;
    m_report.withBonds = m_options.bonds;
    m_report.rings.clear();
    m_report.bonds.clear();
    read(record);
    // A damaged record's first line may be anything, megabytes long.
    m_report.name = MoleculeReader::Name(record, m_report.ok ? std::string::npos : kMaxErrorNameBytes);
    m_format.Append(m_report, output.Out());
    const std::string prefix = file + ": record " + std::to_string(record.number) + ": ";
    for (const std::string& error : m_report.errors) {
        output.AddMessage(prefix + error);
    }
    if (m_report.ok) {
        for (const OddBondKind& kind : kOddBondKinds) {
            const std::string warning = oddBondWarning(m_molecule, kind);
            if (!warning.empty()) {
                output.AddMessage(prefix + warning);
            }
        }
    }
    output.CountRecord(!m_report.ok);
}

// A record fails when the reader rejects it or when the library reported
// anything while reading or computing: a report on a damaged record would
// look plausible and be wrong.
void RecordProcessor::read(const SdRecord& record)
{
    MessageCollector messages;
    const bool parsed = MoleculeReader::Read(m_molecule, record, messages);
    if (parsed) {
        collectChemistry();
    }
    m_report.ok = parsed && messages.Texts().empty();
    m_report.errors = messages.Texts();
}

void RecordProcessor::collectChemistry()
{
    m_report.numAtoms = m_molecule.GetNumAtoms();
    m_report.numBonds = m_molecule.GetNumBonds();
    m_report.formula = m_molecule.GetFormula().str();
    m_report.hillFormula = m_molecule.GetHillFormula().str();
    m_report.molWeight = m_molecule.GetMolWt();
    m_report.charge = 0;
    for (int a = 0; a < m_report.numAtoms; ++a) {
        m_report.charge += m_molecule.GetAtomAt(a).m_charge;
    }
    collectRings();
    if (m_options.bonds) {
        collectBonds();
    }
}

void RecordProcessor::collectRings()
{
    Hash<int, Array<int>> rings;
    m_molecule.GetRings(rings);
    m_report.numRings = rings.GetCount();
    m_report.ringsComplete = m_molecule.IsRingSearchComplete();
    if (!m_options.rings) {
        return;
    }
    const int atomCount = m_molecule.GetNumAtoms();
    for (int position = 0; position < rings.GetCount(); ++position) {
        const Array<int>& ring = rings.GetValueAt(position);
        std::vector<long> members;
        members.reserve(static_cast<size_t>(ring.GetSize()));
        for (int k = 0; k < ring.GetSize(); ++k) {
            const int atomIndex = ring[k];
            members.push_back(atomIndex >= 0 && atomIndex < atomCount
                                  ? m_molecule.GetAtomAt(atomIndex).GetUserNumber()
                                  : 0);
        }
        m_report.rings.push_back(std::move(members));
    }
}

void RecordProcessor::collectBonds()
{
    Array<long> userNumbers1;
    Array<long> userNumbers2;
    Array<CString> symbols1;
    Array<CString> symbols2;
    Array<char> orders;
    if (!m_molecule.GetBondInfo(userNumbers1, userNumbers2, symbols1, symbols2, orders)) {
        return;
    }
    for (int i = 0; i < orders.GetSize(); ++i) {
        BondReport bond;
        bond.userNumber1 = userNumbers1[i];
        bond.userNumber2 = userNumbers2[i];
        bond.symbol1 = symbols1[i].str();
        bond.symbol2 = symbols2[i].str();
        bond.order = orders[i];
        m_report.bonds.push_back(std::move(bond));
    }
}
