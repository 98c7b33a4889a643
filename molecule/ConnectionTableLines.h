// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "molecule/MolfileFields.h"

namespace kelvane {

class Atom;
class Bond;

// Atom and bond lines read where they stand in the text, as Atom::Parse
// and Bond::Parse read them. Internal to the molecule subsystem.
void readAtomLine(Atom& atom, LineView line);
// False, bond unchanged, for a line shorter than 9 characters.
bool readBondLine(Bond& bond, LineView line);

}  // namespace kelvane
