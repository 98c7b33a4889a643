// SPDX-License-Identifier: BSD-3-Clause
#include "app/GroupsReport.h"

#include <vector>

#include "app/JsonReportFormat.h"
#include "app/JsonWriter.h"
#include "app/PlainReportFormat.h"
#include "app/RecordReport.h"
#include "molecule/CMolecule.h"

namespace {

// Gathers a molecule's methods and groups into MethodReport values, then formats them together
// with the stored molfile string. Write calls methods once and hands the result to plain or json,
// so both forms show the same data. The shared report formats lay out the methods, and the code
// here adds the rest.
std::string text(const CString& value)
{
    return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

// Indices outside the atom list are skipped, so the result can be shorter than the group: indices
// 0 and 5 in a molecule of 3 atoms give one number.
std::vector<long> userNumbers(CMolecule& molecule, const Array<int>& atomIndices)
{
    std::vector<long> numbers;
    for (int i = 0; i < atomIndices.GetSize(); ++i) {
        const int index = atomIndices[i];
        if (index >= 0 && index < molecule.GetNumAtoms()) {
            numbers.push_back(molecule.GetAtomAt(index).GetUserNumber());
        }
    }
    return numbers;
}

std::vector<MethodReport> methods(CMolecule& molecule)
{
    std::vector<MethodReport> result;
    for (int m = 0; m < molecule.GetNumMethods(); ++m) {
        MethodReport method;
        method.id = molecule.GetMethodIdAt(m);
        method.name = text(molecule.GetMethodNameAt(m));
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(method.id, names);
        for (int g = 0; g < names.GetSize(); ++g) {
            Array<int> atoms;
            // The position in names also serves as the group's key, so names must be walked in the
            // order it was filled.
            molecule.GetAtomsForFuncGroup(method.id, g, atoms);
            method.groups.push_back({text(names[g]), userNumbers(molecule, atoms)});
        }
        result.push_back(method);
    }
    return result;
}

// The file and record number do not appear in this form.
std::string plain(const std::vector<MethodReport>& methods, const std::string& stored)
{
    std::string out;
    PlainReportFormat::AppendMethods(methods, out);
    return out + "stored: " + stored + "\n";
}

std::string json(const std::vector<MethodReport>& methods, const std::string& stored, const std::string& file,
                 long record)
{
    std::string out;
    // The writer fills out as the members are added, so out is a whole object only after
    // EndObject.
    JsonWriter json(out);
    json.BeginObject();
    json.StringMember("file", file);
    json.IntegerMember("record", record);
    JsonReportFormat::AppendMethods(methods, json);
    json.StringMember("stored", stored);
    json.EndObject();
    return out + "\n";
}

}  // namespace

std::string GroupsReport::Write(CMolecule& molecule, const std::string& file, long record, bool asJson)
{
    const std::vector<MethodReport> all = methods(molecule);
    const std::string stored = text(molecule.GetCompressedMolfileString());
    return asJson ? json(all, stored, file, record) : plain(all, stored);
}
