#include <cstdio>

#include "molecule/CMolecule.h"
#include "molecule/SdRecords.h"

// Reads water from a one-record SD text and prints its formula and weight.
int main()
{
    const char* text = "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                       "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0\nM  END\n$$$$\n";
    int read = 0;
    for (const SdRecord& record : SdRecords(CString(text))) {
        CMolecule water;
        if (!water.ParseLines(record.text)) {
            return 1;
        }
        std::printf("%s %.3f\n", water.GetFormula().GetString(), water.GetMolWt());
        ++read;
    }
    return read == 1 ? 0 : 1;
}
