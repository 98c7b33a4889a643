#pragma once

#include <vector>

#include "containers/Array.h"
#include "platform/CString.h"

namespace kelvane {
class CMolecule;
}
using kelvane::CMolecule;

// A small catalogue of common functional groups, found by their atoms and
// bonds: element, charge, hydrogens (implicit and explicit) and bond orders.
// An occurrence is the set of a group's defining heavy atoms, such as the C
// and both O of a carboxylic acid; hydrogens never belong to one.
class FunctionalGroupCatalogue {
public:
    struct Occurrence {
        // Position of the group's name in Names().
        int group = 0;
        // Atom indices, ascending.
        std::vector<int> atoms;
    };

    // Every name, in catalogue order: "alcohol", "phenol", ..., "thiol".
    static const std::vector<const char*>& Names();

    // Every occurrence of every group, by group in catalogue order. Bonds
    // whose ends name no atom are ignored; an empty molecule has none.
    static std::vector<Occurrence> Find(CMolecule& molecule);

    // Appends, in catalogue order and once each, the names of the groups
    // the selected atoms can be: an occurrence lies wholly inside the
    // selection, or the selection's heavy atoms lie wholly inside an
    // occurrence. A selection of hydrogens only offers nothing.
    static void Offer(CMolecule& molecule, const std::vector<int>& selected, Array<CString>& names);
};
