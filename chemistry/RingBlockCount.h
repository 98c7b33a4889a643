// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <utility>
#include <vector>

#include "molecule/MoleculeView.h"

namespace kelvane {

// The count of the simple cycles of a molecule's bonds in one pass over
// its biconnected blocks, for the molecules most are: every block a bridge,
// a single ring or two fused rings (one cycle or three). Internal to the
// chemistry subsystem; scratch memory is kept from one count to the next.
//
// It answers only where the answer is that of SimpleCycles counting the
// same graph and of GetRings after it: no repeated bond line, no block of
// three rings or more, and within the bounds and budgets of both.
class RingBlockCount {
public:
    // True, with the count, when it applies; false and nothing to go on
    // otherwise.
    bool Count(MoleculeView molecule, int& count);

private:
    bool layOut(MoleculeView molecule);
    bool countBlocks(long& cycles, long& work, long& fusedPairs);

    int m_atomCount = 0;
    // Partners of atom a: m_partners[m_start[a] .. m_start[a + 1] - 1].
    std::vector<int> m_start;
    std::vector<int> m_partners;
    std::vector<std::pair<int, int>> m_bonds;
    // For the test of repeated bonds: the atom each partner was last seen with.
    std::vector<int> m_seenWith;
    // Tarjan's search: discovery times, low points, the bonds off the search
    // tree counted at their lower end, the stack of frames and of atoms.
    std::vector<int> m_discovered;
    std::vector<int> m_low;
    std::vector<int> m_backBonds;
    struct Frame {
        int atom;
        int parent;
        int next;  // next place in the atom's partners
    };
    std::vector<Frame> m_frames;
    std::vector<int> m_atoms;
};

}  // namespace kelvane
