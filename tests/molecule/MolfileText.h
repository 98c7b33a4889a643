#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/CString.h"

// Builds small V2000 molfile texts for tests: a three-line header, the
// counts line, one standard 69-column line per atom and a 12-column line per
// bond, then any property lines and "M  END", each line ending in eol.
namespace testing_molfile {

struct AtomLine {
    std::string symbol;
    double x = 0.0;
    double y = 0.0;
    // Columns 37-39 (1 = +3 ... 3 = +1, 5 = -1 ... 7 = -3) and 49-51.
    int chargeCode = 0;
    int valence = 0;
};

struct BondLine {
    int atom1;
    int atom2;
    int order;
};

inline std::string atomLine(const AtomLine& atom)
{
    char line[80];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0%3d  0  0  0%3d  0  0  0  0  0  0", atom.x, atom.y, 0.0,
                  atom.symbol.c_str(), atom.chargeCode, atom.valence);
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

}  // namespace testing_molfile
