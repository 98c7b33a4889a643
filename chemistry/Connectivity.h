// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "containers/Hash.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"

namespace kelvane {

// Whether the selected atoms of a molecule form one connected piece.
class KELVANE_API Connectivity {
public:
    // True when every selected atom with a bond is reached from the first
    // through bonds between selected atoms; true with at most one such atom.
    static bool selectedAtomsAreConnected(MoleculeView molecule);

private:
    // Marks every selected atom reached from atomIndex through selected
    // atoms; the start is marked only when the walk comes back to it.
    static void traverseAtoms(const List<Atom>& atoms, int atomIndex, Hash<int, Array<int>>& adjacency, bool* visited);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::Connectivity;
#endif
