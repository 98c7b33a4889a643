// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/HydrogenModel.h"

#include <algorithm>
#include <vector>

#include "chemistry/BondValence.h"
#include "chemistry/ElementIndex.h"
#include "chemistry/ValenceModel.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// One and a half bonds: an aromatic bond whose system has no Kekule form
// shares its second electron pair over the ring.
constexpr double kAromaticShare = 1.5;

// The whole hydrogens in h: none below 1, the short's largest at most, and
// else h truncated, which for these values is its floor (without a call of
// floor for every atom).
short hydrogenCount(double h)
{
    if (!(h >= 1.0)) {
        return 0;
    }
    return h >= 32767.0 ? short{32767} : static_cast<short>(h);
}

// A thread keeps its bond sums between molecules, up to this many atoms.
const size_t kKeptBondSums = size_t(1) << 16;

// Kept out of line so that the caller holds the address instead of looking
// the thread-local up again, which in a library is a call.
[[gnu::noinline]] std::vector<double>& bondSumScratch()
{
    thread_local std::vector<double> t_bondSums;
    return t_bondSums;
}

}  // namespace

void HydrogenModel::calcHydrogens(List<Atom>& atoms, const List<Bond>& bonds)
{
    KekuleForm kekule;
    kekule.Compute(MoleculeView{atoms, bonds});
    calcHydrogens(atoms, bonds, kekule);
}

void HydrogenModel::calcHydrogens(List<Atom>& atoms, const List<Bond>& bonds, const KekuleForm& kekule)
{
    const int numAtoms = atoms.GetCount();
    // The sums only grow, so zeroing them for the next molecule calls no
    // library function.
    std::vector<double>& bondSums = bondSumScratch();
    if (bondSums.size() < static_cast<size_t>(numAtoms)) {
        bondSums.resize(static_cast<size_t>(numAtoms));
    }
    std::fill_n(bondSums.begin(), numAtoms, 0.0);
    int j = -1;
    for (const Bond& bond : bonds) {
        ++j;
        if (kelvane::bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
            continue;
        }
        const double valence = bondValence(kekule.GetBondOrder(bond, j), kAromaticShare);
        // An end that names no atom of the molecule adds to no atom.
        for (int atomNumber : {bond.GetAtom1(), bond.GetAtom2()}) {
            const int atomIndex = kelvane::bondEndIndex(atomNumber, numAtoms);
            if (atomIndex >= 0) {
                bondSums[static_cast<size_t>(atomIndex)] += valence;
            }
        }
    }
    const double* bondSum = bondSums.data();
    for (Atom& atom : atoms) {
        const int atomicNumber = ElementIndex::AtomicNumber(atom.m_id);
        if (ValenceModel::IsInModel(atomicNumber)) {
            atom.SetNumHydrogens(hydrogenCount(ValenceModel::FreeValence(atom, atomicNumber, *bondSum)));
        }
        ++bondSum;
    }
    if (bondSums.capacity() > kKeptBondSums) {
        std::vector<double>().swap(bondSums);
    }
}

}  // namespace kelvane
