// SPDX-License-Identifier: BSD-3-Clause
#include "app/PlainReportFormat.h"

#include <cstdio>

namespace {

// Pads the label to ten characters after a two-space indent, so values line up: "atoms" gets five
// spaces. A label of ten or more, such as "bond 10000", gets a single space and pushes its value
// right.
void appendField(std::string& out, const std::string& label, const std::string& value)
{
    out += "  ";
    out += label;
    out.append(label.size() < 10 ? 10 - label.size() : 1, ' ');
    out += value;
    out += '\n';
}

std::string ringsLine(const RecordReport& report)
{
    std::string value = std::to_string(report.numRings);
    if (!report.ringsComplete) {
        value += " (search stopped early: smallest set of smallest rings)";
    }
    return value;
}

// A net charge as chemists write it: 0, +1, -2.
std::string chargeText(long charge)
{
    // A negative number brings its own sign, so only a positive one needs it added.
    return (charge > 0 ? "+" : "") + std::to_string(charge);
}

// The separator depends on value still being empty, which holds only before the first number: 4,
// 5, 6 gives "4 5 6", and an empty ring gives an empty string.
std::string ringMembers(const std::vector<long>& ring)
{
    std::string value;
    for (long userNumber : ring) {
        value += value.empty() ? "" : " ";
        value += std::to_string(userNumber);
    }
    return value;
}

// Atoms appear by user number, not by position, for example "1 C - 2 O, order 2".
std::string bondLine(const BondReport& bond)
{
    return std::to_string(bond.userNumber1) + " " + bond.symbol1 + " - " + std::to_string(bond.userNumber2) +
           " " + bond.symbol2 + ", order " + std::to_string(bond.order);
}

}  // namespace

void PlainReportFormat::Append(const RecordReport& report, std::string& out) const
{
    // Returns before the heading, so a failed record leaves no stray blank line either.
    if (!report.ok) {
        return;
    }
    out += report.file + ", record " + std::to_string(report.record) + ": " + report.name + '\n';
    // The heading is kept, but the fields, rings and bonds are skipped; the blank line is added
    // here because AppendMethods doesn't end the block.
    if (report.groupsOnly) {
        AppendMethods(report.methods, out);
        out += '\n';
        return;
    }
    appendField(out, "atoms", std::to_string(report.numAtoms));
    appendField(out, "bonds", std::to_string(report.numBonds));
    appendField(out, "formula", report.formula);
    appendField(out, "hill", report.hillFormula);
    appendField(out, "charge", chargeText(report.charge));
    char weight[64];
    // Three decimals, so 18.01528 prints as 18.015; snprintf never writes past the buffer.
    std::snprintf(weight, sizeof weight, "%.3f", report.molWeight);
    appendField(out, "weight", weight);
    appendField(out, "rings", ringsLine(report));
    if (report.withRings) {
        // The label counts rings from 1 in list order, whereas the members are user numbers.
        for (size_t i = 0; i < report.rings.size(); ++i) {
            appendField(out, "ring " + std::to_string(i + 1), ringMembers(report.rings[i]));
        }
    }
    if (report.withBonds) {
        for (size_t i = 0; i < report.bonds.size(); ++i) {
            appendField(out, "bond " + std::to_string(i + 1), bondLine(report.bonds[i]));
        }
    }
    out += '\n';
}

// Appends to whatever out already holds. A method without groups still gets its own line, and a
// group without atoms ends right after "atoms".
void PlainReportFormat::AppendMethods(const std::vector<MethodReport>& methods, std::string& out)
{
    for (const MethodReport& method : methods) {
        out += "method " + std::to_string(method.id) + ": " + method.name + "\n";
        for (const GroupReport& group : method.groups) {
            out += "  " + group.name + ": atoms";
            for (long number : group.atoms) {
                out += " " + std::to_string(number);
            }
            out += "\n";
        }
    }
}
