// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/RingBlockCount.h"

#include <algorithm>

#include "chemistry/SimpleCycles.h"
#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// The first count values set to value. The vectors only grow, so refilling
// them for the next molecule calls no library function.
template <class T>
void fillFirst(std::vector<T>& values, size_t count, T value)
{
    if (values.size() < count) {
        values.resize(count);
    }
    std::fill_n(values.begin(), count, value);
}

}  // namespace

bool RingBlockCount::Count(MoleculeView molecule, int& count)
{
    if (!layOut(molecule)) {
        return false;
    }
    long cycles = 0;
    long work = 0;
    long fusedPairs = 0;
    if (!countBlocks(cycles, work, fusedPairs)) {
        return false;
    }
    // SimpleCycles gives up past its bounds, and the count stands for the
    // list only where listing fits the budget too.
    if (cycles > 0 && (cycles > SimpleCycles::kMaxCycles ||
                       work + SimpleCycles::kThetaListingWork * fusedPairs > SimpleCycles::kWorkBudget)) {
        return false;
    }
    count = static_cast<int>(cycles);
    return true;
}

// The bonds as partner lists, with the ring graph's rule for ends that name
// no atom and bonds from an atom to itself; false for a repeated bond line.
bool RingBlockCount::layOut(MoleculeView molecule)
{
    m_atomCount = molecule.atoms.GetCount();
    const size_t n = static_cast<size_t>(m_atomCount);
    m_bonds.clear();
    fillFirst(m_start, n + 1, 0);
    for (const Bond& bond : molecule.bonds) {
        const int a = bondEndIndex(bond.GetAtom1(), m_atomCount);
        const int b = bondEndIndex(bond.GetAtom2(), m_atomCount);
        if (a >= 0 && b >= 0 && !bondsAtomToItself(a, b)) {
            m_bonds.emplace_back(a, b);
            ++m_start[static_cast<size_t>(a) + 1];
            ++m_start[static_cast<size_t>(b) + 1];
        }
    }
    for (size_t a = 1; a <= n; ++a) {
        m_start[a] += m_start[a - 1];
    }
    if (m_partners.size() < 2 * m_bonds.size()) {
        m_partners.resize(2 * m_bonds.size());
    }
    // m_low stands in for each atom's fill position here.
    if (m_low.size() < n) {
        m_low.resize(n);
    }
    std::copy_n(m_start.begin(), n, m_low.begin());
    for (const auto& [a, b] : m_bonds) {
        m_partners[static_cast<size_t>(m_low[static_cast<size_t>(a)]++)] = b;
        m_partners[static_cast<size_t>(m_low[static_cast<size_t>(b)]++)] = a;
    }
    // m_seenWith[b] is the last atom seen with partner b.
    fillFirst(m_seenWith, n, -1);
    for (size_t a = 0; a < n; ++a) {
        for (int i = m_start[a]; i < m_start[a + 1]; ++i) {
            int& seenWith = m_seenWith[static_cast<size_t>(m_partners[static_cast<size_t>(i)])];
            if (seenWith == static_cast<int>(a)) {
                return false;
            }
            seenWith = static_cast<int>(a);
        }
    }
    return true;
}

// Tarjan's biconnected blocks on an explicit stack. Each block of more than
// one bond is a ring (rank 1) or two fused rings (rank 2), counted and
// charged as SimpleCycles counts and charges it; false for any other. An
// atom with one partner (most hydrogens) is in no such block, so the
// search leaves it out. A block's rank is the number of its bonds off the
// search tree, each counted at its lower end, which leaves the atom stack
// with the block.
bool RingBlockCount::countBlocks(long& cycles, long& work, long& fusedPairs)
{
    const size_t n = static_cast<size_t>(m_atomCount);
    fillFirst(m_discovered, n, -1);
    fillFirst(m_backBonds, n, 0);
    m_frames.clear();
    m_atoms.clear();
    int time = 0;
    for (size_t root = 0; root < n; ++root) {
        if (m_discovered[root] >= 0 || m_start[root + 1] - m_start[root] < 2) {
            continue;
        }
        // The atom being searched stays in locals; the frames hold the
        // atoms it descends from.
        size_t v = root;
        int parent = -1;
        int next = m_start[v];
        m_discovered[v] = m_low[v] = time++;
        for (;;) {
            if (next < m_start[v + 1]) {
                const int w = m_partners[static_cast<size_t>(next++)];
                const size_t u = static_cast<size_t>(w);
                if (w == parent || m_start[u + 1] - m_start[u] < 2) {
                    continue;
                }
                if (m_discovered[u] < 0) {
                    m_frames.push_back({static_cast<int>(v), parent, next});
                    m_atoms.push_back(w);
                    m_discovered[u] = m_low[u] = time++;
                    parent = static_cast<int>(v);
                    v = u;
                    next = m_start[u];
                } else if (m_discovered[u] < m_discovered[v]) {
                    ++m_backBonds[v];
                    m_low[v] = std::min(m_low[v], m_discovered[u]);
                }
                continue;
            }
            if (parent < 0) {
                break;
            }
            const size_t child = v;
            const Frame& frame = m_frames.back();
            v = static_cast<size_t>(frame.atom);
            parent = frame.parent;
            next = frame.next;
            m_frames.pop_back();
            m_low[v] = std::min(m_low[v], m_low[child]);
            if (m_low[child] < m_discovered[v]) {
                continue;
            }
            // The block closes at v: its other atoms are on the stack down to child.
            long atoms = 1;
            long rank = 0;
            size_t atom;
            do {
                atom = static_cast<size_t>(m_atoms.back());
                m_atoms.pop_back();
                ++atoms;
                rank += m_backBonds[atom];
            } while (atom != child);
            if (rank > 2) {
                return false;
            }
            // A block without a bond off the tree is a single bond.
            if (rank > 0) {
                cycles += rank == 1 ? 1 : 3;
                const long bonds = atoms - 1 + rank;
                work += rank == 1 ? 2 * bonds : bonds + 2 * atoms;
                fusedPairs += rank == 2;
            }
        }
    }
    return true;
}

}  // namespace kelvane
