#pragma once

#include "molecule/CMolecule.h"

// Reaches the private members of CMolecule for the chemistry tests.
class MoleculeTestAccess {
public:
    static bool selectedAtomsAreConnected(CMolecule& molecule) { return molecule.selectedAtomsAreConnected(); }
};
