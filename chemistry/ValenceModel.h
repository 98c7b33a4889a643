// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "molecule/Atom.h"
#include "platform/Api.h"

namespace kelvane {

// The valence model that molfile readers share for atoms without written
// hydrogens: the main-group elements from boron to bismuth, each with its
// allowed valences (carbon 4; nitrogen 3; phosphorus, arsenic, antimony and
// bismuth 3, 5, 7; sulfur, selenium and tellurium 2, 4, 6; tin and lead 2,
// 4; ...). An atom takes the lowest allowed valence that holds its bonds.
// Hydrogen, the metals, the noble gases and symbols without a row are
// outside the model and get no computed hydrogens. Fixed data.
class KELVANE_API ValenceModel {
public:
    // Whether atoms of the element get computed hydrogens.
    static bool IsInModel(int atomicNumber);
    // The hydrogens the atom has room for beside bondSum (its bond orders):
    // a valence written in the atom line is its total, net of charge and
    // radical; otherwise the lowest allowed valence, shifted by the charge,
    // that holds bondSum and the radical's electrons (the highest when none
    // does). Negative when the bonds exceed it; 0 outside the model.
    static double FreeValence(const Atom& atom, int atomicNumber, double bondSum);
    // The atom's written valence, or the lowest allowed one shifted by its
    // charge; -1 outside the model.
    static int DefaultValence(const Atom& atom, int atomicNumber);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::ValenceModel;
#endif
