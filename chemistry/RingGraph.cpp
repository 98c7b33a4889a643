// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/RingGraph.h"

#include <utility>

#include "molecule/BondEnds.h"

namespace kelvane {

namespace {

// start and incident of graph from its edges. Each start first moves to the
// end of its atom's edges, then back to their beginning as they are filled
// from the last edge to the first, so each atom's edges stay ascending.
void layOutIncidence(int atomCount, RingGraph::SimpleGraph& graph)
{
    const size_t n = static_cast<size_t>(atomCount);
    graph.start.assign(n + 1, 0);
    for (const auto& [a, b] : graph.edges) {
        ++graph.start[static_cast<size_t>(a)];
        ++graph.start[static_cast<size_t>(b)];
    }
    for (size_t a = 1; a <= n; ++a) {
        graph.start[a] += graph.start[a - 1];
    }
    graph.incident.resize(2 * graph.edges.size());
    for (size_t e = graph.edges.size(); e-- > 0;) {
        const auto& [a, b] = graph.edges[e];
        graph.incident[static_cast<size_t>(--graph.start[static_cast<size_t>(b)])] = static_cast<int>(e);
        graph.incident[static_cast<size_t>(--graph.start[static_cast<size_t>(a)])] = static_cast<int>(e);
    }
}

}  // namespace

void RingGraph::Begin(int atomCount)
{
    m_atomCount = atomCount > 0 ? atomCount : 0;
    m_bonds.clear();
}

void RingGraph::AddBond(int atom1, int atom2)
{
    if (atom1 >= 0 && atom1 < m_atomCount && atom2 >= 0 && atom2 < m_atomCount &&
        !bondsAtomToItself(atom1, atom2)) {
        m_bonds.emplace_back(atom1, atom2);
    }
}

void RingGraph::Finish()
{
    layOutPartners();
    buildSimpleGraph();
    stripToRingPart();
    markPartsWithoutRings();
    buildCore();
}

// Each atom's offset first moves to the end of its list, then back to its
// start as the list is filled from the last bond to the first.
void RingGraph::layOutPartners()
{
    const size_t n = static_cast<size_t>(m_atomCount);
    m_offsets.assign(n + 1, 0);
    for (const auto& [atom1, atom2] : m_bonds) {
        ++m_offsets[static_cast<size_t>(atom1)];
        ++m_offsets[static_cast<size_t>(atom2)];
    }
    for (size_t a = 1; a <= n; ++a) {
        m_offsets[a] += m_offsets[a - 1];
    }
    m_partners.resize(2 * m_bonds.size());
    for (auto bond = m_bonds.rbegin(); bond != m_bonds.rend(); ++bond) {
        m_partners[static_cast<size_t>(--m_offsets[static_cast<size_t>(bond->second)])] = bond->first;
        m_partners[static_cast<size_t>(--m_offsets[static_cast<size_t>(bond->first)])] = bond->second;
    }
}

// Each atom's partners above it, once each, sorted: the edges in ascending
// order. Repeated partners are marked on the way.
void RingGraph::buildSimpleGraph()
{
    // seenAt[b]: b's place in the list of the atom last seen with it.
    std::vector<int>& seenAt = m_work;
    seenAt.assign(static_cast<size_t>(m_atomCount), -1);
    m_earlier.assign(m_partners.size(), -1);
    m_simple.edges.clear();
    for (int a = 0; a < m_atomCount; ++a) {
        const size_t first = m_simple.edges.size();
        for (int i = PartnersBegin(a); i < PartnersEnd(a); ++i) {
            const size_t b = static_cast<size_t>(PartnerAt(i));
            if (seenAt[b] >= PartnersBegin(a)) {
                m_earlier[static_cast<size_t>(i)] = seenAt[b];
            } else if (static_cast<int>(b) > a) {
                m_simple.edges.emplace_back(a, static_cast<int>(b));
            }
            seenAt[b] = i;
        }
        // Lists are short: insertion sort.
        for (size_t k = first + 1; k < m_simple.edges.size(); ++k) {
            for (size_t m = k; m > first && m_simple.edges[m].second < m_simple.edges[m - 1].second; --m) {
                std::swap(m_simple.edges[m], m_simple.edges[m - 1]);
            }
        }
    }
    layOutIncidence(m_atomCount, m_simple);
}

// Strips atoms with fewer than two partners left until none is left to
// strip; each remembers the atom it still hung on, stripped after it or
// never. What remains is the ring part.
void RingGraph::stripToRingPart()
{
    const size_t n = static_cast<size_t>(m_atomCount);
    std::vector<int>& degree = m_work;
    std::vector<int>& strip = m_pending;
    std::vector<char>& stripped = m_flags;
    degree.resize(n);
    m_towardRings.assign(n, kOnRingPart);
    stripped.assign(n, 0);
    strip.clear();
    m_stripOrder.clear();
    for (size_t a = 0; a < n; ++a) {
        degree[a] = m_simple.start[a + 1] - m_simple.start[a];
        if (degree[a] < 2) {
            strip.push_back(static_cast<int>(a));
        }
    }
    while (!strip.empty()) {
        const int a = strip.back();
        strip.pop_back();
        stripped[static_cast<size_t>(a)] = 1;
        m_stripOrder.push_back(a);
        m_towardRings[static_cast<size_t>(a)] = kNoRingReachable;
        for (int i = m_simple.start[static_cast<size_t>(a)]; i < m_simple.start[static_cast<size_t>(a) + 1]; ++i) {
            const int b = m_simple.Other(m_simple.incident[static_cast<size_t>(i)], a);
            if (!stripped[static_cast<size_t>(b)]) {
                m_towardRings[static_cast<size_t>(a)] = b;
                if (--degree[static_cast<size_t>(b)] == 1) {
                    strip.push_back(b);
                }
            }
        }
    }
}

// A branch of a part without a ring part leads nowhere: its atoms' chains
// end at the part's last stripped atom, which hung on nothing. Latest
// stripped first, each atom's toward is settled before the atoms on it.
void RingGraph::markPartsWithoutRings()
{
    for (auto a = m_stripOrder.rbegin(); a != m_stripOrder.rend(); ++a) {
        int& toward = m_towardRings[static_cast<size_t>(*a)];
        if (toward >= 0 && m_towardRings[static_cast<size_t>(toward)] == kNoRingReachable) {
            toward = kNoRingReachable;
        }
    }
}

void RingGraph::buildCore()
{
    std::vector<int>& coreIndex = m_work;
    coreIndex.assign(static_cast<size_t>(m_atomCount), -1);
    m_coreAtoms.clear();
    for (int a = 0; a < m_atomCount; ++a) {
        if (TowardRings(a) == kOnRingPart) {
            coreIndex[static_cast<size_t>(a)] = static_cast<int>(m_coreAtoms.size());
            m_coreAtoms.push_back(a);
        }
    }
    m_coreIsWhole = static_cast<int>(m_coreAtoms.size()) == m_atomCount;
    if (m_coreIsWhole) {
        return;
    }
    m_core.edges.clear();
    for (const auto& [a, b] : m_simple.edges) {
        const int coreA = coreIndex[static_cast<size_t>(a)];
        const int coreB = coreIndex[static_cast<size_t>(b)];
        if (coreA >= 0 && coreB >= 0) {
            m_core.edges.emplace_back(coreA, coreB);
        }
    }
    layOutIncidence(static_cast<int>(m_coreAtoms.size()), m_core);
}

}  // namespace kelvane
