// SPDX-License-Identifier: BSD-3-Clause
#include "app/NumberingReport.h"

#include "app/JsonWriter.h"
#include "molecule/CMolecule.h"

namespace {

std::string symbol(const Atom& atom)
{
    // The local keeps the characters alive while the string is built from them.
    const CString id = atom.GetId();
    return std::string(id.GetString(), static_cast<size_t>(id.GetLength()));
}

}  // namespace

std::string NumberingReport::Write(CMolecule& molecule, const std::string& file, long record, bool asJson)
{
    std::string out;
    // Without atoms the plain form is an empty string, while the JSON form still gives an object
    // with an empty "atoms" array.
    if (!asJson) {
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            const Atom& atom = molecule.GetAtomAt(i);
            // Atoms are indexed from 0 but printed from 1, in both forms; the user number is
            // printed as stored.
            out += "atom " + std::to_string(i + 1) + " " + symbol(atom) + ": " +
                   std::to_string(atom.GetUserNumber()) + "\n";
        }
        return out;
    }
    // The writer appends straight to out, so each Begin call needs its End before out is returned.
    JsonWriter json(out);
    json.BeginObject();
    json.StringMember("file", file);
    json.IntegerMember("record", record);
    json.Key("atoms");
    json.BeginArray();
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        json.BeginObject();
        json.IntegerMember("atom", i + 1);
        json.StringMember("symbol", symbol(atom));
        json.IntegerMember("user", atom.GetUserNumber());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return out + "\n";
}
