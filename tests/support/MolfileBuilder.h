// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"

// Small V2000 molfile texts built in place: a three-line header, the counts
// line, one standard 69-column line per atom and a 12-column line per bond,
// then any property lines and "M  END", each line ending in eol.
namespace kelvane {
namespace test {

struct AtomLine {
    std::string symbol;
    double x = 0.0;
    double y = 0.0;
    // Columns 37-39 (1 = +3 ... 3 = +1, 5 = -1 ... 7 = -3) and 49-51.
    int chargeCode = 0;
    int valence = 0;
    // Columns 35-36: the difference from the most abundant isotope's mass number.
    int massDifference = 0;
};

struct BondLine {
    int atom1;  // atom numbers as written, 1-based; any value
    int atom2;
    int order = 1;
};

inline std::string atomLine(const AtomLine& atom)
{
    char line[80];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s%2d%3d  0  0  0%3d  0  0  0  0  0  0", atom.x, atom.y, 0.0,
                  atom.symbol.c_str(), atom.massDifference, atom.chargeCode, atom.valence);
    return line;
}

inline std::string bondLine(const BondLine& bond)
{
    char line[40];
    std::snprintf(line, sizeof line, "%3d%3d%3d  0", bond.atom1, bond.atom2, bond.order);
    return line;
}

inline std::string countsLine(int atoms, int bonds)
{
    char line[48];
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000", atoms, bonds);
    return line;
}

inline std::string molfile(const std::vector<AtomLine>& atoms, const std::vector<BondLine>& bonds = {},
                           const std::vector<std::string>& propertyLines = {}, const std::string& eol = "\r\n")
{
    std::string text = "test" + eol + "  Kelvane-test" + eol + eol;
    text += countsLine(static_cast<int>(atoms.size()), static_cast<int>(bonds.size())) + eol;
    for (const AtomLine& atom : atoms) {
        text += atomLine(atom) + eol;
    }
    for (const BondLine& bond : bonds) {
        text += bondLine(bond) + eol;
    }
    for (const std::string& line : propertyLines) {
        text += line + eol;
    }
    return text + "M  END" + eol;
}

inline CString molfileText(const std::vector<AtomLine>& atoms, const std::vector<BondLine>& bonds = {},
                           const std::vector<std::string>& propertyLines = {}, const std::string& eol = "\r\n")
{
    return CString(molfile(atoms, bonds, propertyLines, eol));
}

// A molecule given as a bond graph: one atom per symbol, all at the origin,
// and the bonds in the given order.
inline CString graphMolfile(const std::vector<std::string>& symbols, const std::vector<BondLine>& bonds)
{
    std::vector<AtomLine> atoms;
    for (const std::string& symbol : symbols) {
        atoms.push_back({symbol});
    }
    return molfileText(atoms, bonds, {}, "\n");
}

// atomCount carbons joined by single bonds between the given atom numbers.
inline CString carbonGraph(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    std::vector<BondLine> graph;
    for (const auto& bond : bonds) {
        graph.push_back({bond.first, bond.second, 1});
    }
    return graphMolfile(std::vector<std::string>(static_cast<size_t>(atomCount), "C"), graph);
}

// A chain of atomCount carbons, bonds 1-2, 2-3, ...
inline CString carbonChain(int atomCount)
{
    std::vector<std::pair<int, int>> bonds;
    for (int a = 1; a < atomCount; ++a) {
        bonds.emplace_back(a, a + 1);
    }
    return carbonGraph(atomCount, bonds);
}

// A molfile from a compact notation: atoms "C C O N+ O-" (a trailing sign is
// a charge of one), bonds "1-2 2=3 3#4 4:5" (single, double, triple,
// aromatic) by atom number.
inline CString compactMolfile(const std::string& atoms, const std::string& bonds)
{
    std::vector<AtomLine> atomLines;
    std::istringstream atomWords(atoms);
    for (std::string word; atomWords >> word;) {
        const char sign = word.back();
        const int chargeCode = sign == '+' ? 3 : sign == '-' ? 5 : 0;
        const std::string symbol = chargeCode != 0 ? word.substr(0, word.size() - 1) : word;
        atomLines.push_back({symbol, static_cast<double>(atomLines.size()), 0.0, chargeCode});
    }
    std::vector<BondLine> bondLines;
    std::istringstream bondWords(bonds);
    for (std::string word; bondWords >> word;) {
        const size_t mark = word.find_first_of("-=#:");
        const int order = static_cast<int>(std::string("-=#:").find(word[mark])) + 1;
        bondLines.push_back({std::stoi(word.substr(0, mark)), std::stoi(word.substr(mark + 1)), order});
    }
    return molfileText(atomLines, bondLines);
}

}  // namespace test
}  // namespace kelvane
