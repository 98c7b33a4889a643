#pragma once

#include "containers/List.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"

// The atoms and bonds of one molecule, as the parts that compute on them
// read them. The molecule owns both lists; a view is valid until its next
// reading, assignment or destruction.
struct MoleculeView {
    const List<Atom>& atoms;
    const List<Bond>& bonds;
};
