// SPDX-License-Identifier: BSD-3-Clause
#include "app/RecordProcessor.h"

#include <map>

#include "app/MessageCollector.h"
#include "app/MoleculeReader.h"
#include "groups/MethodTable.h"
#include "molecule/BondEnds.h"
#include "molecule/MolfileSGroups.h"

namespace {

constexpr size_t kMaxErrorNameBytes = 80;

// Bond types 5 to 8 match single or double, single or aromatic, double or
// aromatic, and any bond in a query; they name no order.
constexpr int kFirstQueryType = 5;
constexpr int kLastQueryType = 8;

// Bond lines of one odd kind: how many, and the first.
struct OddBonds {
    int count = 0;
    int first = 0;

    void Add(int bond)
    {
        if (count++ == 0) {
            first = bond;
        }
    }
};

// "warning: bond K <what>[end]" for one, or the count naming the first.
std::string oddBondWarning(const OddBonds& bonds, const std::string& what, const char* plural, const char* end,
                           const char* pluralEnd)
{
    const std::string named = "bond " + std::to_string(bonds.first + 1) + " " + what;
    if (bonds.count == 1) {
        return "warning: " + named + end;
    }
    return "warning: " + std::to_string(bonds.count) + " bonds " + plural + " (the first: " + named + ")" +
           pluralEnd;
}

// Bond lines the library reads although they name no bond a chemist would
// write; the report is of the molecule the library keeps, so the user is
// told. An end that names no atom joins nothing (no ring, no connection),
// while the other end's bond sum still counts the bond; a bond from an atom
// to itself bonds nothing at all.
template <typename Report>
void reportOddBonds(CMolecule& molecule, Report report)
{
    const int atomCount = molecule.GetNumAtoms();
    OddBonds missing;
    OddBonds self;
    OddBonds query;
    const int bondCount = molecule.GetNumBonds();
    for (int j = 0; j < bondCount; ++j) {
        const Bond& bond = molecule.GetBondAt(j);
        if (kelvane::bondEndIndex(bond.GetAtom1(), atomCount) < 0 ||
            kelvane::bondEndIndex(bond.GetAtom2(), atomCount) < 0) {
            missing.Add(j);
        } else if (kelvane::bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
            self.Add(j);
        }
        if (bond.GetOrder() >= kFirstQueryType && bond.GetOrder() <= kLastQueryType) {
            query.Add(j);
        }
    }
    if (missing.count > 0) {
        const Bond& bond = molecule.GetBondAt(missing.first);
        const int atom = kelvane::bondEndIndex(bond.GetAtom1(), atomCount) < 0 ? bond.GetAtom1() : bond.GetAtom2();
        report(oddBondWarning(missing, "names atom " + std::to_string(atom) + ", which the record does not have",
                              "name an atom the record does not have", "", ""));
    }
    if (self.count > 0) {
        const int atom = molecule.GetBondAt(self.first).GetAtom1();
        report(oddBondWarning(self, "joins atom " + std::to_string(atom) + " to itself", "join an atom to itself",
                              "; it bonds nothing", "; they bond nothing"));
    }
    if (query.count > 0) {
        const int type = molecule.GetBondAt(query.first).GetOrder();
        report(oddBondWarning(query, "is a query bond (type " + std::to_string(type) + ")", "are query bonds",
                              "; hydrogens assume a single bond", "; hydrogens assume single bonds"));
    }
}

// Aromatic bonds the library could not turn into alternating single and
// double bonds: their atoms' hydrogens come from the plain rule (an aromatic
// bond counting one and a half), which may be one short.
template <typename Report>
void reportAromaticSystemsWithoutForm(const CMolecule& molecule, Report report)
{
    Array<int> atoms;
    molecule.GetAromaticSystemsWithoutKekuleForm(atoms);
    for (int i = 0; i < atoms.GetSize(); ++i) {
        report("warning: aromatic system at atom " + std::to_string(atoms[i] + 1) +
               " has no alternating form; its hydrogens follow the plain rule");
    }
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
    m_report.groupsOnly = m_options.findGroups;
    m_report.withMethods = m_options.findGroups;
    m_report.methods.clear();
    m_report.otherSGroups = -1;
    m_found.clear();
    read(record);
    const std::vector<CString> sgroupErrors =
        m_report.ok && !m_options.findGroups ? collectSGroups() : std::vector<CString>();
    // A damaged record's first line may be anything, megabytes long.
    m_report.name = MoleculeReader::Name(record, m_report.ok ? std::string::npos : kMaxErrorNameBytes);
    m_format.Append(m_report, output.Out());
    // Most records say nothing, so the prefix is made only for a message.
    auto prefixed = [&](const std::string& message) {
        return file + ": record " + std::to_string(record.number) + ": " + message;
    };
    for (const std::string& error : m_report.errors) {
        output.AddMessage(prefixed(error));
    }
    if (m_report.ok) {
        const auto warn = [&](const std::string& warning) { output.AddMessage(prefixed(warning)); };
        reportOddBonds(m_molecule, warn);
        reportAromaticSystemsWithoutForm(m_molecule, warn);
    }
    for (const CString& error : sgroupErrors) {
        output.AddMessage(prefixed("warning: S-group " + error.str()));
    }
    if (m_options.annotate) {
        appendAnnotated(record, output);
    }
    output.CountRecord(!m_report.ok);
}

// A record fails when the reader rejects it or when the library reported
// anything while reading or computing: a report on a damaged record would
// look plausible and be wrong.
void RecordProcessor::read(const SdRecord& record)
{
    MessageCollector messages;
    const bool parsed = m_reader.Read(m_molecule, record, messages);
    if (parsed && m_options.findGroups) {
        collectFoundGroups();
    } else if (parsed) {
        collectChemistry();
    }
    m_report.ok = parsed && messages.Texts().empty();
    m_report.errors = messages.Texts();
}

void RecordProcessor::collectChemistry()
{
    m_report.numAtoms = m_molecule.GetNumAtoms();
    m_report.numBonds = m_molecule.GetNumBonds();
    const MolecularFormula::Summary summary = m_molecule.GetFormulaSummary();
    m_report.formula = summary.formula.str();
    m_report.hillFormula = summary.hillFormula.str();
    m_report.molWeight = summary.weight;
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
    if (!m_options.rings) {
        m_report.numRings = m_molecule.GetRingCount();
        m_report.ringsComplete = m_molecule.IsRingSearchComplete();
        return;
    }
    Hash<int, Array<int>> rings;
    m_molecule.GetRings(rings);
    m_report.numRings = rings.GetCount();
    m_report.ringsComplete = m_molecule.IsRingSearchComplete();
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

std::vector<long> RecordProcessor::userNumbers(const std::vector<int>& atoms)
{
    std::vector<long> numbers;
    for (int atom : atoms) {
        if (atom >= 0 && atom < m_molecule.GetNumAtoms()) {
            numbers.push_back(m_molecule.GetAtomAt(atom).GetUserNumber());
        }
    }
    return numbers;
}

// The groups a record carries as the library's S-groups, by method, and the
// count of its other S-groups; a record without S-groups reports neither.
// Bad S-group lines are warnings: the connection table is read all the same.
std::vector<CString> RecordProcessor::collectSGroups()
{
    const CString text = m_molecule.GetMolfileString();
    if (text.Find("M  STY") < 0) {
        return {};
    }
    MolfileSGroupReading reading = MolfileSGroups::Read(text);
    if (reading.groups.empty() && reading.others.empty()) {
        return std::move(reading.errors);
    }
    m_report.otherSGroups = static_cast<int>(reading.others.size());
    std::map<long, MethodReport> methods;
    for (const MolfileGroup& group : reading.groups) {
        MethodReport& method = methods[group.method];
        method.id = group.method;
        if (method.name.empty()) {
            method.name = group.methodName.str();
        }
        method.groups.push_back({group.name.str(), userNumbers(group.atoms)});
    }
    m_report.withMethods = !methods.empty();
    for (auto& [id, method] : methods) {
        m_report.methods.push_back(std::move(method));
    }
    return std::move(reading.errors);
}

void RecordProcessor::collectFoundGroups()
{
    m_found = FunctionalGroupFinder::Find(m_molecule);
    MethodReport method;
    method.id = 1;
    method.name = FunctionalGroupFinder::kMethodName;
    for (const FunctionalGroupFinder::Group& group : m_found) {
        method.groups.push_back({group.name.str(), userNumbers(group.atoms)});
    }
    m_report.methods.push_back(std::move(method));
}

// The record as it came, with the groups found written into its molfile; a
// record that could not be read is passed on unchanged, so nothing is lost.
void RecordProcessor::appendAnnotated(const SdRecord& record, BatchOutput& output) const
{
    std::vector<MolfileGroup> groups;
    for (size_t g = 0; m_report.ok && g < m_found.size(); ++g) {
        MolfileGroup group;
        group.method = 1;
        group.methodName = FunctionalGroupFinder::kMethodName;
        group.name = m_found[g].name;
        group.color = MethodTable::kGroupColors[g % 10];
        group.atoms = m_found[g].atoms;
        groups.push_back(std::move(group));
    }
    const CString text = groups.empty() ? record.text : MolfileSGroups::Write(record.text, groups, {});
    std::string& side = output.Side();
    side += text.str();
    if (!side.empty() && side.back() != '\n') {
        side += '\n';
    }
    side += "$$$$\n";
}
