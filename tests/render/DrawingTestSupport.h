#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "platform/RecordingDC.h"

// Small molfiles written in place, and views of what a recording drew.
namespace drawing_test {

struct AtomLine {
    double x;
    double y;
    const char* symbol;
};

struct BondLine {
    int atom1;
    int atom2;
    int order;
};

// A V2000 molfile of the atoms and bonds, with extra property lines.
inline CString molfile(std::initializer_list<AtomLine> atoms, std::initializer_list<BondLine> bonds,
                       const char* properties = "")
{
    std::string text = "test\n  drawing\n\n";
    char line[128];
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", static_cast<int>(atoms.size()),
                  static_cast<int>(bonds.size()));
    text += line;
    for (const AtomLine& atom : atoms) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", atom.x,
                      atom.y, 0.0, atom.symbol);
        text += line;
    }
    for (const BondLine& bond : bonds) {
        std::snprintf(line, sizeof line, "%3d%3d%3d  0\n", bond.atom1, bond.atom2, bond.order);
        text += line;
    }
    text += properties;
    text += "M  END\n";
    return CString(text);
}

// A y-up rectangle 10000 wide and 5000 high: two atoms 1.5 apart on one line
// fill its width at the scale 2463.0541871921178.
inline CRect rectAtScale2463()
{
    return CRect(0, 0, 10000, -5000);
}

// The DrawText calls that draw (not those that measure).
inline std::vector<RecordedCall> drawnTextCalls(const RecordingDC& dc)
{
    std::vector<RecordedCall> drawn;
    for (const RecordedCall& call : dc.callsNamed("DrawText")) {
        if (!(call.args.back() & DT_CALCRECT)) {
            drawn.push_back(call);
        }
    }
    return drawn;
}

}  // namespace drawing_test
