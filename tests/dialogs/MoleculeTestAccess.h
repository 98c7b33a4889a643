#pragma once

#include "molecule/CMolecule.h"

// Reaches the private mapping of CMolecule for the dialog tests.
class MoleculeTestAccess {
public:
    static CPoint getAtomCoords(CMolecule& molecule, int atomIndex) { return molecule.getAtomCoords(atomIndex); }
};
