#include "app/GroupsReport.h"

#include <vector>

#include "app/JsonWriter.h"
#include "molecule/CMolecule.h"

namespace {

struct Group {
    std::string name;
    std::vector<long> userNumbers;
};

struct Method {
    int id = 0;
    std::string name;
    std::vector<Group> groups;
};

std::string text(const CString& value)
{
    return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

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

std::vector<Method> methods(CMolecule& molecule)
{
    std::vector<Method> result;
    for (int m = 0; m < molecule.GetNumMethods(); ++m) {
        Method method;
        method.id = molecule.GetMethodIdAt(m);
        method.name = text(molecule.GetMethodNameAt(m));
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(method.id, names);
        for (int g = 0; g < names.GetSize(); ++g) {
            Array<int> atoms;
            molecule.GetAtomsForFuncGroup(method.id, g, atoms);
            method.groups.push_back({text(names[g]), userNumbers(molecule, atoms)});
        }
        result.push_back(method);
    }
    return result;
}

std::string plain(const std::vector<Method>& methods, const std::string& stored)
{
    std::string out;
    for (const Method& method : methods) {
        out += "method " + std::to_string(method.id) + ": " + method.name + "\n";
        for (const Group& group : method.groups) {
            out += "  " + group.name + ": atoms";
            for (long number : group.userNumbers) {
                out += " " + std::to_string(number);
            }
            out += "\n";
        }
    }
    return out + "stored: " + stored + "\n";
}

std::string json(const std::vector<Method>& methods, const std::string& stored, const std::string& file,
                 long record)
{
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.StringMember("file", file);
    json.IntegerMember("record", record);
    json.Key("methods");
    json.BeginArray();
    for (const Method& method : methods) {
        json.BeginObject();
        json.IntegerMember("id", method.id);
        json.StringMember("name", method.name);
        json.Key("groups");
        json.BeginArray();
        for (const Group& group : method.groups) {
            json.BeginObject();
            json.StringMember("name", group.name);
            json.Key("atoms");
            json.BeginArray();
            for (long number : group.userNumbers) {
                json.Integer(number);
            }
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.StringMember("stored", stored);
    json.EndObject();
    return out + "\n";
}

}  // namespace

std::string GroupsReport::Write(CMolecule& molecule, const std::string& file, long record, bool asJson)
{
    const std::vector<Method> all = methods(molecule);
    const std::string stored = text(molecule.GetCompressedMolfileString());
    return asJson ? json(all, stored, file, record) : plain(all, stored);
}
