// SPDX-License-Identifier: BSD-3-Clause
#include "app/JsonReportFormat.h"

#include "app/JsonWriter.h"

namespace {

// Turns one RecordReport into a line of JSON appended to the caller's string. Append writes the
// members that identify the record, then follows one of three paths: groups only, chemistry with
// optional groups, or errors. The helpers share its JsonWriter and add members to the object it
// has opened, so they must run before its EndObject. Commas and escaping are left to the writer,
// which makes the order of calls the order of the output.
void appendRings(const RecordReport& report, JsonWriter& json)
{
    json.Key("rings");
    json.BeginArray();
    for (const std::vector<long>& ring : report.rings) {
        json.BeginArray();
        for (long userNumber : ring) {
            json.Integer(userNumber);
        }
        json.EndArray();
    }
    json.EndArray();
}

void appendBonds(const RecordReport& report, JsonWriter& json)
{
    json.Key("bonds");
    json.BeginArray();
    for (const BondReport& bond : report.bonds) {
        json.BeginObject();
        json.IntegerMember("atom1", bond.userNumber1);
        json.StringMember("symbol1", bond.symbol1);
        json.IntegerMember("atom2", bond.userNumber2);
        json.StringMember("symbol2", bond.symbol2);
        json.IntegerMember("order", bond.order);
        json.EndObject();
    }
    json.EndArray();
}

void appendChemistry(const RecordReport& report, JsonWriter& json)
{
    json.IntegerMember("num_atoms", report.numAtoms);
    json.IntegerMember("num_bonds", report.numBonds);
    json.StringMember("formula", report.formula);
    json.StringMember("hill_formula", report.hillFormula);
    json.Key("mol_weight");
    // Three decimals are kept even when zero, so 18.02 is written as 18.020; a value that is not
    // finite becomes null.
    json.Fixed(report.molWeight, 3);
    json.IntegerMember("num_rings", report.numRings);
    json.BoolMember("rings_complete", report.ringsComplete);
    json.IntegerMember("charge", report.charge);
    // The counts above are written either way. A missing "rings" means the list was not asked for,
    // an empty array that it has no entries; "bonds" works alike.
    if (report.withRings) {
        appendRings(report, json);
    }
    if (report.withBonds) {
        appendBonds(report, json);
    }
}

void appendSGroups(const RecordReport& report, JsonWriter& json)
{
    if (report.withMethods) {
        JsonReportFormat::AppendMethods(report.methods, json);
    }
    // A negative count leaves the member out, while 0 is written as "sgroups":0.
    if (report.otherSGroups >= 0) {
        json.IntegerMember("sgroups", report.otherSGroups);
    }
}

void appendErrors(const RecordReport& report, JsonWriter& json)
{
    // Written even when the list is empty, so a failed record can be told by this key.
    json.Key("errors");
    json.BeginArray();
    for (const std::string& error : report.errors) {
        json.String(error);
    }
    json.EndArray();
}

}  // namespace

void JsonReportFormat::Append(const RecordReport& report, std::string& out) const
{
    // A new writer for each record starts with no open nesting, so no comma comes between records.
    // Text already in out is kept.
    JsonWriter json(out);
    json.BeginObject();
    json.StringMember("file", report.file);
    json.IntegerMember("record", report.record);
    json.StringMember("name", report.name);
    // A failed record goes to the errors even when groupsOnly is set. This path does not consult
    // withMethods.
    if (report.ok && report.groupsOnly) {
        AppendMethods(report.methods, json);
    } else if (report.ok) {
        appendChemistry(report, json);
        appendSGroups(report, json);
    } else {
        appendErrors(report, json);
    }
    json.EndObject();
    // The writer escapes line breaks inside strings, so this is the one raw newline of the record.
    out += '\n';
}

void JsonReportFormat::AppendMethods(const std::vector<MethodReport>& methods, JsonWriter& json)
{
    // Starts with a key, so the caller must have an object open. One method without groups gives
    // "methods":[{"id":1,"name":"Method 1","groups":[]}].
    json.Key("methods");
    json.BeginArray();
    for (const MethodReport& method : methods) {
        json.BeginObject();
        json.IntegerMember("id", method.id);
        json.StringMember("name", method.name);
        json.Key("groups");
        json.BeginArray();
        for (const GroupReport& group : method.groups) {
            json.BeginObject();
            json.StringMember("name", group.name);
            json.Key("atoms");
            json.BeginArray();
            for (long number : group.atoms) {
                json.Integer(number);
            }
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}
