// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/List.h"
#include "molecule/Atom.h"
#include "platform/Api.h"
#include "platform/CPoint.h"
#include "render/CoordinateMapping.h"

namespace kelvane {

// The user's numbering of atoms, kept a permutation of 1 .. atom count.
class KELVANE_API UserNumbering {
public:
    // Gives the atom drawn nearest to point the user number; the atom that
    // held it takes the old one. Numbers outside 1 .. atom count are ignored.
    static void SetAtomNumber(List<Atom>& atoms, const CoordinateMapping& mapping, CPoint point, int number);
    // Atom number in, user number out; unchanged outside 1 .. atom count.
    static void MolToUser(const List<Atom>& atoms, int& number);
    // User number in, atom number out; unchanged when no atom holds it.
    static void UserToMol(const List<Atom>& atoms, int& number);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::UserNumbering;
#endif
