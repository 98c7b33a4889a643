#pragma once

#include "containers/List.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"
#include "platform/Api.h"

namespace kelvane {

// The implicit hydrogens of a molecule's atoms, from each atom's valence, its
// bond orders, charge and radical.
class KELVANE_API HydrogenModel {
public:
    // Sets every atom's hydrogen count (B, C, N, O, F, P, S, Cl, Br and I;
    // other atoms keep theirs). Bonds whose ends name no atom, or the same
    // atom twice, add to no atom.
    static void calcHydrogens(List<Atom>& atoms, const List<Bond>& bonds);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::HydrogenModel;
#endif
