// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Array.h"
#include "containers/Hash.h"
#include "molecule/Atom.h"
#include "molecule/Bond.h"

namespace kelvane {

// A molecule as the group finders read it: a CMolecule, or a class derived
// from it, through its public members only, so that the matching is compiled
// once in the library and needs nothing of the molecule but this.
class MoleculeReading {
public:
    virtual ~MoleculeReading() = default;
    // What CMolecule's members of the same names answer.
    virtual int GetNumAtoms() = 0;
    virtual const Atom& GetAtomAt(int index) = 0;
    virtual int GetNumBonds() = 0;
    virtual const Bond& GetBondAt(int index) = 0;
    virtual void GetRings(Hash<int, Array<int>>& rings) = 0;
    virtual bool IsAromaticAtom(int index) = 0;
    virtual bool IsAromaticBond(int index) = 0;
};

// The reading of a Molecule (a CMolecule or a class derived from it),
// which it holds and never owns: each member calls the molecule's own.
template <class Molecule>
class MoleculeReadingOf final : public MoleculeReading {
public:
    // Reads molecule, which must outlive this.
    explicit MoleculeReadingOf(Molecule& molecule) : m_molecule(molecule) {}
    int GetNumAtoms() override { return m_molecule.GetNumAtoms(); }
    const Atom& GetAtomAt(int index) override { return m_molecule.GetAtomAt(index); }
    int GetNumBonds() override { return m_molecule.GetNumBonds(); }
    const Bond& GetBondAt(int index) override { return m_molecule.GetBondAt(index); }
    void GetRings(Hash<int, Array<int>>& rings) override { m_molecule.GetRings(rings); }
    bool IsAromaticAtom(int index) override { return m_molecule.IsAromaticAtom(index); }
    bool IsAromaticBond(int index) override { return m_molecule.IsAromaticBond(index); }

private:
    Molecule& m_molecule;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MoleculeReading;
using kelvane::MoleculeReadingOf;
#endif
