// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "chemistry/KekuleForm.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"

namespace kelvane {

// Aromatic atoms and bonds by Hueckel's rule, on the molecule's Kekule form
// (bonds written as single and double, or aromatic bonds through their
// Kekule form). Each ring atom that can join a pi system gives it
// electrons: 1 for a double bond in a ring, 2 for a lone pair (pyrrole NH,
// furan O, thiophene S, a carbanion), 0 for an empty orbital (a carbocation,
// boron, a carbon with an exocyclic double bond to oxygen, nitrogen or
// sulfur). A ring is aromatic when all its atoms can join and hold 4n + 2
// electrons; so is every set of up to twelve fused rings that does together
// (azulene), each atom counted once: the set marks its atoms and its
// outline, not a bond two of its rings share. Rings are the smallest one through
// each bond among the atoms that can join. Atoms and bonds of an aromatic
// system without a Kekule form count as aromatic, as written.
class KELVANE_API Aromaticity {
public:
    // Finds the aromatic atoms and bonds, replacing the last answer; reads
    // the atoms' hydrogen counts, so it runs after they are set.
    void Compute(const MoleculeView& molecule, const KekuleForm& kekule);
    // Forgets the last answer; IsComputed is false until the next Compute.
    void Clear();
    bool IsComputed() const { return m_computed; }

    // False for an index outside the atoms or bonds of the last Compute.
    bool IsAromaticAtom(int atomIndex) const;
    bool IsAromaticBond(int bondIndex) const;

private:
    bool m_computed = false;
    std::vector<char> m_atoms;
    std::vector<char> m_bonds;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::Aromaticity;
#endif
