// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "molecule/CMolecule.h"
#include "tests/support/SdCorpus.h"

// RDKit's reading of a set of molfiles, derived once by
// scripts/derive-chemistry-expectations.py: per record its Hill formula,
// average weight, hydrogens per atom ("-" when not compared) and aromatic
// atoms and bonds as strings of 0 and 1.
namespace kelvane {
namespace test {

struct RdkitReading {
    bool readable = false;
    std::string hillFormula;
    double weight = 0.0;
    std::string hydrogens;
    std::string aromaticAtoms;
    std::string aromaticBonds;
};

// (file, record from 0) to RDKit's reading.
using RdkitTable = std::map<std::pair<std::string, int>, RdkitReading>;

inline RdkitTable loadRdkitTable(const std::string& path)
{
    RdkitTable table;
    for (const auto& [key, rest] : loadRecordTable(path)) {
        std::istringstream fields(rest);
        RdkitReading reading;
        std::string weight;
        std::getline(fields, reading.hillFormula, '\t');
        reading.readable = reading.hillFormula != "unreadable";
        if (reading.readable) {
            std::getline(fields, weight, '\t');
            reading.weight = std::stod(weight);
            std::getline(fields, reading.hydrogens, '\t');
            std::getline(fields, reading.aromaticAtoms, '\t');
            std::getline(fields, reading.aromaticBonds, '\t');
        }
        table[key] = reading;
    }
    return table;
}

inline std::string hydrogensPerAtom(CMolecule& molecule)
{
    std::string text;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        text += (i ? " " : "") + std::to_string(molecule.GetAtomAt(i).GetNumHydrogens());
    }
    return text.empty() ? "-" : text;
}

// The aromatic atoms and bonds as strings of 0 and 1, "-" for none.
inline std::pair<std::string, std::string> aromaticFlags(CMolecule& molecule)
{
    std::string atoms;
    std::string bonds;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        atoms += molecule.IsAromaticAtom(i) ? '1' : '0';
    }
    for (int j = 0; j < molecule.GetNumBonds(); ++j) {
        bonds += molecule.IsAromaticBond(j) ? '1' : '0';
    }
    return {atoms.empty() ? "-" : atoms, bonds.empty() ? "-" : bonds};
}

}  // namespace test
}  // namespace kelvane
