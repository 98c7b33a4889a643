#include <cstdio>

#include "molecule/CMolecule.h"

// Reads water and prints its formula and weight.
int main()
{
    CMolecule water;
    const char* text = "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                       "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0\nM  END\n";
    if (!water.ParseLines(text)) {
        return 1;
    }
    std::printf("%s %.3f\n", water.GetFormula().GetString(), water.GetMolWt());
    return 0;
}
