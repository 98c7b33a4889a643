#include "app/CatalogueMolecule.h"

#include <vector>

#include "app/FunctionalGroupCatalogue.h"

void CatalogueMolecule::getFunctionalGroups(int, Array<CString>& names, bool showAll)
{
    if (showAll) {
        for (const char* name : FunctionalGroupCatalogue::Names()) {
            names.Add(name);
        }
        return;
    }
    std::vector<int> selected;
    for (int i = 0; i < GetNumAtoms(); ++i) {
        if (GetAtomAt(i).IsSelected()) {
            selected.push_back(i);
        }
    }
    FunctionalGroupCatalogue::Offer(*this, selected, names);
}
