// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "containers/Array.h"
#include "groups/MoleculeReading.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// The functional groups of any organic molecule, after Ertl (J. Cheminform.
// 2017, 9:36): heteroatoms are marked, and so are carbons in non-aromatic
// C=C and C#C bonds, non-aromatic carbons double- or triple-bonded to a
// heteroatom, sp3 carbons with single bonds to two or more of O, N and S
// (acetals, aminals, ...), and every atom of oxirane, aziridine and
// thiirane rings; marked atoms that are bonded merge into one group. Each
// group is named from the functional-group catalogue.
//
// It is the default answer a host's CMolecule::getFunctionalGroups override
// can give:
//
//     void getFunctionalGroups(int, Array<CString>& names, bool showAll) override
//     {
//         FunctionalGroupFinder::ForSelection(*this, names, showAll);
//     }
//
// The molecule is a CMolecule (or a class derived from it), read through its
// public members GetNumAtoms, GetAtomAt, GetNumBonds, GetBondAt, GetRings,
// IsAromaticAtom and IsAromaticBond.
class KELVANE_API FunctionalGroupFinder {
public:
    struct Group {
        // Atom indices, ascending.
        std::vector<int> atoms;
        CString name;
    };

    // The name of the method a batch annotation files its groups under.
    static const char kMethodName[];

    // Every group, ordered by its lowest atom index. Hydrogens never belong
    // to one; bonds whose ends name no atom, or one atom twice, are ignored.
    template <class Molecule>
    static std::vector<Group> Find(Molecule& molecule)
    {
        MoleculeReadingOf<Molecule> reading(molecule);
        return find(reading);
    }

    // Appends, once each in order of first appearance, the names of the
    // groups that lie wholly inside the selected atoms (IsSelected) or hold
    // all of the selected atoms other than hydrogens; with showAll the names
    // of every group found. Nothing for a selection of hydrogens only.
    template <class Molecule>
    static void ForSelection(Molecule& molecule, Array<CString>& names, bool showAll)
    {
        MoleculeReadingOf<Molecule> reading(molecule);
        forSelection(reading, names, showAll);
    }

private:
    static std::vector<Group> find(MoleculeReading& molecule);
    static void forSelection(MoleculeReading& molecule, Array<CString>& names, bool showAll);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::FunctionalGroupFinder;
#endif
