// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "chemistry/KekuleForm.h"
#include "containers/List.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"
#include "platform/Api.h"

namespace kelvane {

// The implicit hydrogens of a molecule's atoms, from each atom's valence, its
// bond orders, charge and radical.
class KELVANE_API HydrogenModel {
public:
    // Sets the hydrogen count of every atom of the valence model
    // (ValenceModel: the main-group elements from boron to bismuth; other
    // atoms keep theirs). Aromatic bonds count with their order in kekule, or
    // as one and a half bonds in a system without a Kekule form; query bonds
    // (types 5 to 8) as single bonds. Bonds whose ends name no atom, or the
    // same atom twice, add to no atom.
    static void calcHydrogens(List<Atom>& atoms, const List<Bond>& bonds, const KekuleForm& kekule);
    // The same with the Kekule form found here.
    static void calcHydrogens(List<Atom>& atoms, const List<Bond>& bonds);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::HydrogenModel;
#endif
