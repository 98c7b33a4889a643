// SPDX-License-Identifier: BSD-3-Clause
#include "app/CatalogueMolecule.h"

#include "groups/FunctionalGroupFinder.h"

// Passes the finder's groups on as the offer, whatever the method number.
void CatalogueMolecule::getFunctionalGroups(int, Array<CString>& names, bool showAll)
{
    FunctionalGroupFinder::ForSelection(*this, names, showAll);
}
