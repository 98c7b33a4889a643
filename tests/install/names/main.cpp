// SPDX-License-Identifier: BSD-3-Clause
#include <cstdio>

#include "Hosts.h"

// Reads ethanol in both translation units; prints the formulas and fails
// unless both are C2H6O.
int main()
{
    const char* ethanol = "ethanol\n\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
                          "   -1.2990   -0.2500    0.0000 C   0  0  0  0  0  0\n"
                          "    0.0000    0.5000    0.0000 C   0  0  0  0  0  0\n"
                          "    1.2990   -0.2500    0.0000 O   0  0  0  0  0  0\n"
                          "  1  2  1  0\n  2  3  1  0\nM  END\n";
    const std::string besideX11 = formulaBesideX11(ethanol);
    const std::string withGlobalNames = formulaWithGlobalNames(ethanol);
    std::printf("beside X11: %s, with global names: %s\n", besideX11.c_str(), withGlobalNames.c_str());
    return besideX11 == "C2H6O" && withGlobalNames == "C2H6O" ? 0 : 1;
}
