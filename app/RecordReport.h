// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

// One bond of the bond report: both ends by user number and symbol.
struct BondReport {
    long userNumber1 = 0;
    long userNumber2 = 0;
    std::string symbol1;
    std::string symbol2;
    int order = 0;
};

// One functional group: its name and its atoms by user number.
struct GroupReport {
    std::string name;
    std::vector<long> atoms;
};

// One method with its groups, in key order.
struct MethodReport {
    long id = 0;
    std::string name;
    std::vector<GroupReport> groups;
};

// Everything the info command says about one record.
struct RecordReport {
    std::string file;
    long record = 0;
    std::string name;
    // False when the record could not be read; errors then says why and
    // the chemistry below is not filled.
    bool ok = false;
    std::vector<std::string> errors;

    int numAtoms = 0;
    int numBonds = 0;
    std::string formula;
    std::string hillFormula;
    double molWeight = 0.0;
    int numRings = 0;
    bool ringsComplete = true;
    // The sum of the atoms' formal charges.
    long charge = 0;
    // Each ring's atoms by user number; filled only when asked for.
    bool withRings = false;
    std::vector<std::vector<long>> rings;
    bool withBonds = false;
    std::vector<BondReport> bonds;

    // Only the groups: what `groups --auto` reports.
    bool groupsOnly = false;
    // The methods and groups the record carries as the library's S-groups,
    // or those the finder found.
    bool withMethods = false;
    std::vector<MethodReport> methods;
    // The count of the record's other S-groups; -1 when it has no S-group.
    int otherSGroups = -1;
};
