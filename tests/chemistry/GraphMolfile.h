#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"

// V2000 molfile texts of molecules given as a bond graph, for the tests of
// rings, connectivity and the bond report.
namespace kelvane {
namespace test {

struct GraphBond {
    int atom1;  // atom numbers as written, 1-based; any value
    int atom2;
    int order = 1;
};

// A molfile with one atom line per symbol (all at the origin) and one bond
// line per bond, in the given order.
inline CString graphMolfile(const std::vector<std::string>& symbols, const std::vector<GraphBond>& bonds)
{
    std::string text = "graph\n  test\n\n";
    char line[96];
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", static_cast<int>(symbols.size()),
                  static_cast<int>(bonds.size()));
    text += line;
    for (const std::string& symbol : symbols) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", 0.0, 0.0, 0.0,
                      symbol.c_str());
        text += line;
    }
    for (const GraphBond& bond : bonds) {
        std::snprintf(line, sizeof line, "%3d%3d%3d  0\n", bond.atom1, bond.atom2, bond.order);
        text += line;
    }
    text += "M  END\n";
    return CString(text.data(), static_cast<int>(text.size()));
}

// atomCount carbons joined by single bonds between the given atom numbers.
inline CString carbonGraph(int atomCount, const std::vector<std::pair<int, int>>& bonds)
{
    std::vector<GraphBond> graph;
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

}  // namespace test
}  // namespace kelvane
