#include "app/CatalogueMolecule.h"

#include "groups/FunctionalGroupCatalogue.h"

void CatalogueMolecule::getFunctionalGroups(int, Array<CString>& names, bool showAll)
{
    FunctionalGroupCatalogue::ForSelection(*this, names, showAll);
}
