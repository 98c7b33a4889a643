#include "chemistry/HydrogenModel.h"

#include <cmath>
#include <vector>

#include "chemistry/PeriodicTable.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// An aromatic bond (type 4) shares its second electron pair over the ring,
// so it counts as one and a half bonds at each end.
double bondOrderSum(int order)
{
    return order == Bond::kAromatic ? 1.5 : static_cast<double>(order);
}

// The elements whose hydrogens follow from a plain valence model.
bool takesComputedHydrogens(int atomicNumber)
{
    switch (atomicNumber) {
    case 5: case 6: case 7: case 8: case 9: case 15: case 16: case 17: case 35: case 53:
        return true;
    default:
        return false;
    }
}

// Unpaired or non-bonding electrons of a radical, each taking the place of
// one hydrogen: a doublet has one, a singlet or a triplet two.
int radicalElectrons(int radical)
{
    switch (radical) {
    case 2:
        return 1;
    case 1:
    case 3:
        return 2;
    default:
        return 0;
    }
}

// How a formal charge changes the table's default valence: up for the
// onium elements (N+, O+), down for the anions (O-); carbon loses a bond
// for either sign (carbocation, carbanion), boron gains one as borate.
double chargeTerm(int atomicNumber, int charge)
{
    if (atomicNumber == 6) {
        return -std::fabs(static_cast<double>(charge));
    }
    if (atomicNumber == 5) {
        return -static_cast<double>(charge);
    }
    return static_cast<double>(charge);
}

short hydrogenCount(double h)
{
    const double whole = std::floor(h);
    if (whole <= 0.0) {
        return 0;
    }
    return whole >= 32767.0 ? short{32767} : static_cast<short>(whole);
}

}  // namespace

void HydrogenModel::calcHydrogens(List<Atom>& atoms, const List<Bond>& bonds)
{
    const int numAtoms = atoms.GetCount();
    std::vector<double> bondSums(static_cast<size_t>(numAtoms), 0.0);
    for (int j = 0; j < bonds.GetCount(); ++j) {
        const Bond& bond = bonds.GetAt(j);
        if (kelvane::bondsAtomToItself(bond.GetAtom1(), bond.GetAtom2())) {
            continue;
        }
        // An end that names no atom of the molecule adds to no atom.
        for (int atomNumber : {bond.GetAtom1(), bond.GetAtom2()}) {
            const int atomIndex = kelvane::bondEndIndex(atomNumber, numAtoms);
            if (atomIndex >= 0) {
                bondSums[static_cast<size_t>(atomIndex)] += bondOrderSum(bond.GetOrder());
            }
        }
    }
    for (int a = 0; a < numAtoms; ++a) {
        Atom& atom = atoms.GetAt(a);
        const int atomicNumber = PeriodicTable::GetAtomicNumber(atom.m_id);
        if (!takesComputedHydrogens(atomicNumber)) {
            continue;
        }
        double h = atom.m_valence - bondSums[static_cast<size_t>(a)];
        // A valence written in the atom line is the atom's total, already net
        // of its charge and its radical.
        if (!atom.m_valenceFromFile) {
            h += chargeTerm(atomicNumber, atom.m_charge) - radicalElectrons(atom.m_radical);
        }
        atom.SetNumHydrogens(hydrogenCount(h));
    }
}

}  // namespace kelvane
