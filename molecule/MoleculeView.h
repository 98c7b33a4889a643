// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/List.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"
#include "platform/Api.h"

namespace kelvane {

// The atoms and bonds of one molecule, as the parts that compute on them
// read them. The molecule owns both lists; a view is valid until its next
// reading, assignment or destruction.
struct MoleculeView {
    // The molecule's atom and bond lists.
    const List<Atom>& atoms;
    const List<Bond>& bonds;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MoleculeView;
#endif
