#pragma once

#include "molecule/CMolecule.h"

// Reaches the private mapping of CMolecule for the Qt tests.
class MoleculeTestAccess {
public:
    static CPoint getAtomCoords(CMolecule& molecule, int atomIndex) { return molecule.getAtomCoords(atomIndex); }
    static int bondSpacing(const CMolecule& molecule) { return molecule.m_bondSpacing; }
};
