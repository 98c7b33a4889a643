// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "containers/Array.h"
#include "containers/Hash.h"
#include "groups/MoleculeReading.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

class FunctionalGroupFinder;

// A small catalogue of common functional groups, found by their atoms and
// bonds: element, charge, hydrogens (implicit and explicit) and bond orders.
// An occurrence is the set of a group's defining heavy atoms, such as the C
// and both O of a carboxylic acid; hydrogens never belong to one.
//
// It is the default answer a host's CMolecule::getFunctionalGroups override
// can give:
//
//     void getFunctionalGroups(int, Array<CString>& names, bool showAll) override
//     {
//         FunctionalGroupCatalogue::ForSelection(*this, names, showAll);
//     }
//
// The molecule is a CMolecule (or a class derived from it); the catalogue
// reads it through its public members GetNumAtoms, GetAtomAt, GetNumBonds,
// GetBondAt and GetRings only.
class KELVANE_API FunctionalGroupCatalogue {
public:
    // One occurrence of one group.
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
    template <class Molecule>
    static std::vector<Occurrence> Find(Molecule& molecule)
    {
        View<Molecule> view(molecule);
        return find(view);
    }

    // Appends, in catalogue order and once each, the names of the groups
    // the selected atoms (indices; those outside the molecule are ignored)
    // can be: an occurrence lies wholly inside the selection, or the
    // selection's heavy atoms lie wholly inside an occurrence. A selection
    // of hydrogens only offers nothing.
    template <class Molecule>
    static void Offer(Molecule& molecule, const std::vector<int>& selected, Array<CString>& names)
    {
        View<Molecule> view(molecule);
        offer(view, selected, names);
    }

    // A name for each group of atoms (indices, ascending) that the
    // functional-group finder found: a group of aromatic nitrogens (oxygens,
    // sulfurs) only is an "aromatic nitrogen" ("aromatic oxygen", "aromatic
    // sulfur"); otherwise the name of the occurrence that shares the most
    // atoms with it among those whose atoms other than carbon all lie in it
    // (the first in catalogue order on a tie); otherwise "functional group".
    // aromatic flags the aromatic atoms.
    static std::vector<CString> NameGroups(MoleculeReading& molecule, const std::vector<std::vector<int>>& groups,
                                           const std::vector<bool>& aromatic);

    // Appends every name with showAll; otherwise what Offer appends for the
    // atoms whose IsSelected is set.
    template <class Molecule>
    static void ForSelection(Molecule& molecule, Array<CString>& names, bool showAll)
    {
        View<Molecule> view(molecule);
        forSelection(view, names, showAll);
    }

private:
    using Reading = MoleculeReading;
    template <class Molecule>
    using View = MoleculeReadingOf<Molecule>;

    // The finder has the molecule's rings already and names its groups on them.
    friend class FunctionalGroupFinder;
    static std::vector<CString> nameGroups(Reading& molecule, Hash<int, Array<int>>& rings,
                                           const std::vector<std::vector<int>>& groups,
                                           const std::vector<bool>& aromatic);

    static std::vector<Occurrence> find(Reading& molecule);
    static void offer(Reading& molecule, const std::vector<int>& selected, Array<CString>& names);
    static void forSelection(Reading& molecule, Array<CString>& names, bool showAll);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::FunctionalGroupCatalogue;
#endif
