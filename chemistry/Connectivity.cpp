// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/Connectivity.h"

#include <memory>
#include <vector>

#include "molecule/BondEnds.h"

namespace kelvane {

bool Connectivity::selectedAtomsAreConnected(MoleculeView molecule)
{
    const List<Atom>& atoms = molecule.atoms;
    const int numAtoms = atoms.GetCount();
    std::unique_ptr<bool[]> visited(new bool[static_cast<size_t>(numAtoms)]());
    // Keys: the selected atoms with a bond; their lists may name unselected atoms.
    Hash<int, Array<int>> adjacency;
    for (int j = 0; j < molecule.bonds.GetCount(); ++j) {
        const Bond& bond = molecule.bonds.GetAt(j);
        const int i1 = kelvane::bondEndIndex(bond.GetAtom1(), numAtoms);
        const int i2 = kelvane::bondEndIndex(bond.GetAtom2(), numAtoms);
        if (i1 < 0 || i2 < 0 || kelvane::bondsAtomToItself(i1, i2)) {
            continue;
        }
        if (atoms.GetAt(i1).IsSelected()) {
            adjacency[i1].Add(i2);
        }
        if (atoms.GetAt(i2).IsSelected()) {
            adjacency[i2].Add(i1);
        }
    }
    if (adjacency.GetCount() <= 1) {
        return true;
    }
    traverseAtoms(atoms, adjacency.GetKeyAt(0), adjacency, visited.get());
    for (int k = 0; k < adjacency.GetCount(); ++k) {
        if (!visited[adjacency.GetKeyAt(k)]) {
            return false;
        }
    }
    return true;
}

// Marks every selected atom reached from atomIndex through selected atoms.
// The start is marked only when the walk comes back to it. An explicit stack
// keeps the native stack flat for any size of molecule; the set of marks
// does not depend on the order of the walk.
void Connectivity::traverseAtoms(const List<Atom>& atoms, int atomIndex, Hash<int, Array<int>>& adjacency,
                                 bool* visited)
{
    std::vector<int> pending(1, atomIndex);
    while (!pending.empty()) {
        const int atom = pending.back();
        pending.pop_back();
        const Array<int>& partners = adjacency[atom];
        for (int i = 0; i < partners.GetSize(); ++i) {
            const int b = partners[i];
            if (atoms.GetAt(b).IsSelected() && !visited[b]) {
                visited[b] = true;
                pending.push_back(b);
            }
        }
    }
}

}  // namespace kelvane
