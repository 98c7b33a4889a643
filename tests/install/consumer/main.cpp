// SPDX-License-Identifier: BSD-3-Clause
#include <cstdio>

#include "groups/FunctionalGroupCatalogue.h"
#include "molecule/CMolecule.h"
#include "molecule/SdRecords.h"

namespace {

// A host's molecule that offers the library's catalogue of groups.
class HostMolecule : public CMolecule {
protected:
    void getFunctionalGroups(int, Array<CString>& names, bool showAll) override
    {
        FunctionalGroupCatalogue::ForSelection(*this, names, showAll);
    }
};

}  // namespace

// Reads water from a one-record SD text and prints its formula, its weight
// and the number of groups the catalogue offers with show-all.
int main()
{
    const char* text = "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                       "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0\nM  END\n$$$$\n";
    int read = 0;
    for (const SdRecord& record : SdRecords(CString(text))) {
        HostMolecule water;
        if (!water.ParseLines(record.text)) {
            return 1;
        }
        water.AddNewMethod(1, "all");
        water.SetCurrentMethod(1);
        water.SetShowAllGroups(true);
        Array<CString> groups;
        water.GetFunctionalGroups(groups);
        std::printf("%s %.3f %d groups\n", water.GetFormula().GetString(), water.GetMolWt(), groups.GetSize());
        ++read;
    }
    return read == 1 ? 0 : 1;
}
