// SPDX-License-Identifier: BSD-3-Clause
#include "HostMolecule.h"

namespace {

// Offers a fixed name for each element in the table that occurs among the selected atoms, or the
// whole table when showAll is set.
struct Offer {
    const char* element;
    const char* name;
};

// One name per element that a selection can contain.
const Offer kOffers[] = {
    {"O", "hydroxyl or carbonyl"},
    {"N", "amino"},
    {"S", "sulfanyl"},
    {"Cl", "halogen"},
    {"C", "carbon skeleton"},
};

bool selectionHolds(CMolecule& molecule, const char* element)
{
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        if (atom.IsSelected() && atom.GetId() == element) {
            return true;
        }
    }
    return false;
}

}  // namespace

void HostMolecule::getFunctionalGroups(int, Array<CString>& names, bool showAll)
{
    // Names follow the table, not the atoms: selected C and N give "amino", then "carbon
    // skeleton", once each.
    for (const Offer& offer : kOffers) {
        if (showAll || selectionHolds(*this, offer.element)) {
            names.Add(offer.name);
        }
    }
}
