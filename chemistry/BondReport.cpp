// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/BondReport.h"

#include "molecule/BondEnds.h"

namespace kelvane {

// Flattens the bond list into five parallel arrays in a single pass, turning each bond's two atom
// numbers into the user number and symbol of the atom they name. Repeated bonds and bonds from an
// atom to itself are not filtered out, so element j of every array describes bond j.
bool BondReport::GetBondInfo(MoleculeView molecule, Array<long>& userNumbers1, Array<long>& userNumbers2,
                             Array<CString>& symbols1, Array<CString>& symbols2, Array<char>& orders)
{
    const int numBonds = molecule.bonds.GetCount();
    if (numBonds == 0) {
        return false;
    }
    userNumbers1.RemoveAll();
    userNumbers2.RemoveAll();
    symbols1.RemoveAll();
    symbols2.RemoveAll();
    orders.RemoveAll();
    userNumbers1.Grow(numBonds);
    userNumbers2.Grow(numBonds);
    symbols1.Grow(numBonds);
    symbols2.Grow(numBonds);
    orders.Grow(numBonds);
    const int numAtoms = molecule.atoms.GetCount();
    // An end that names no atom reports user number 0 and an empty symbol.
    auto addEnd = [&](int atomNumber, Array<long>& userNumbers, Array<CString>& symbols) {
        const int index = kelvane::bondEndIndex(atomNumber, numAtoms);
        const Atom* atom = index >= 0 ? &molecule.atoms.GetAt(index) : nullptr;
        userNumbers.Add(atom ? atom->GetUserNumber() : 0);
        symbols.Add(atom ? atom->GetId() : CString());
    };
    for (int j = 0; j < numBonds; ++j) {
        const Bond& bond = molecule.bonds.GetAt(j);
        // Only the low byte of the order survives: 260 would be stored as 4, and 200 reads back as
        // -56 where char is signed.
        orders.Add(static_cast<char>(static_cast<unsigned char>(bond.GetOrder() & 0xFF)));
        // Each call adds one element to both of its arrays even when the end names no atom, which
        // keeps them in step with orders.
        addEnd(bond.GetAtom1(), userNumbers1, symbols1);
        addEnd(bond.GetAtom2(), userNumbers2, symbols2);
    }
    return true;
}

}  // namespace kelvane
