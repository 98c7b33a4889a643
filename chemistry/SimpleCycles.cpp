// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/SimpleCycles.h"

#include <algorithm>

namespace kelvane {

namespace {

// Counts or lists the cycles of a graph's ring part, taking cycles with the same atom set as one.
// Find splits the ring part into biconnected blocks, reduces a block to branch atoms (more than
// two partners in the block) joined by chains, and runs Johnson's circuit search over those.
// Closed circuits become 64-bit keys when counting and the keys fit, otherwise sorted atom sets in
// a hash table. The per-atom and per-edge arrays are shared between blocks, so searchBlock must
// clear its marks before the next block starts. IndexOf reads what Find leaves behind and needs a
// Find with listCycles set that returned true.
const size_t kInitialTableSlots = 16;

// Folds the upper half of the hash onto the lower so that bits of both choose the slot. mask must
// be a power of two less one: the hash 0x0000000300000005 gives 5 ^ 3 = 6, slot 6 of 16.
size_t tableSlot(std::uint64_t atomsHash, size_t mask)
{
    return static_cast<size_t>(atomsHash ^ (atomsHash >> 32)) & mask;
}

}  // namespace

// Restarts all state, then works block by block; a cycle lies wholly within one block, so the
// blocks' counts simply add up. False means the search went over its limits, and m_count is then 0
// rather than a partial count.
bool SimpleCycles::Find(const RingGraph& graph, bool listCycles)
{
    m_graph = &graph;
    m_core = &graph.GetCore();
    m_listCycles = listCycles;
    m_keyed = false;
    m_work = 0;
    m_count = 0;
    m_gaveUp = false;
    m_thetaBlocks = 0;
    m_cycles.clear();
    m_listings.clear();
    m_sortedAtoms.clear();
    m_table.assign(kInitialTableSlots, -1);
    m_order.clear();
    const size_t atoms = static_cast<size_t>(m_core->GetAtomCount());
    const size_t edges = static_cast<size_t>(m_core->GetEdgeCount());
    m_blockDegree.assign(atoms, 0);
    m_branchOf.assign(atoms, -1);
    m_inBlock.assign(edges, 0);
    m_followed.assign(edges, 0);
    // The shortcut yields a count but no atoms, so it cannot serve a search that must list its
    // cycles.
    if (!m_listCycles && countSeparateRings()) {
        return !m_gaveUp;
    }
    findBlocks();
    int begin = 0;
    // m_blockEnds holds end positions in m_blockEdges: ends 3 and 7 mean blocks at 0..2 and 3..6.
    for (int end : m_blockEnds) {
        // A block of one bond is a bridge; any other holds a ring.
        if (end - begin > 1) {
            searchBlock(m_blockEdges.data() + begin, end - begin);
        }
        begin = end;
        if (overBudget()) {
            m_cycles.clear();
            m_count = 0;
            return false;
        }
    }
    if (!m_listCycles) {
        return true;
    }
    m_order.resize(m_cycles.size());
    for (size_t k = 0; k < m_order.size(); ++k) {
        m_order[k] = static_cast<int>(k);
    }
    // Smaller cycles come first, equal sizes by their sorted atoms. Kept cycles differ in their
    // atom sets, so no two compare equal and the order does not depend on the order in which they
    // were found.
    std::sort(m_order.begin(), m_order.end(), [this](int a, int b) {
        const Cycle& x = m_cycles[static_cast<size_t>(a)];
        const Cycle& y = m_cycles[static_cast<size_t>(b)];
        if (x.size != y.size) {
            return x.size < y.size;
        }
        const int* xs = &m_sortedAtoms[x.offset];
        const int* ys = &m_sortedAtoms[y.offset];
        return std::lexicographical_compare(xs, xs + x.size, ys, ys + y.size);
    });
    // m_placeOf is the inverse of m_order. Cycles found with sizes 6, 10, 5 give m_order 2, 0, 1
    // and m_placeOf 1, 2, 0.
    m_placeOf.resize(m_order.size());
    for (size_t k = 0; k < m_order.size(); ++k) {
        m_placeOf[static_cast<size_t>(m_order[k])] = static_cast<int>(k);
    }
    return true;
}

// Finds a cycle by its atom set, so atoms may come in any order. They must be numbered as CoreAtom
// returns them, since addCircuit stores those numbers. Gives the cycle's place in the sorted
// order, or -1 when no kept cycle has just these atoms.
int SimpleCycles::IndexOf(const int* atoms, int count)
{
    m_query.assign(atoms, atoms + count);
    std::sort(m_query.begin(), m_query.end());
    std::uint64_t atomsHash = 0;
    for (int atom : m_query) {
        atomsHash += mixHash(static_cast<std::uint64_t>(atom));
    }
    const int cycle = findCycle(m_query.data(), count, atomsHash);
    return cycle < 0 ? -1 : m_placeOf[static_cast<size_t>(cycle)];
}

// When no ring atom has more than two ring partners, as in most molecules,
// every ring stands alone: counts them, walking round each, and is true.
// The ring part has no atom with fewer than two partners.
bool SimpleCycles::countSeparateRings()
{
    const RingGraph::SimpleGraph& core = *m_core;
    const int n = core.GetAtomCount();
    // One atom with another partner count sends Find to the block search, so this test comes
    // before anything is counted.
    for (int a = 0; a < n; ++a) {
        if (core.start[static_cast<size_t>(a) + 1] - core.start[static_cast<size_t>(a)] != 2) {
            return false;
        }
    }
    // Used here as a visited flag; findBlocks refills the same array with discovery times, for
    // which -1 means unseen.
    m_discovered.assign(static_cast<size_t>(n), 0);
    for (int first = 0; first < n; ++first) {
        if (m_discovered[static_cast<size_t>(first)]) {
            continue;
        }
        ++m_count;
        int edge = core.incident[static_cast<size_t>(core.start[static_cast<size_t>(first)])];
        int atom = first;
        do {
            m_discovered[static_cast<size_t>(atom)] = 1;
            atom = core.Other(edge, atom);
            // With exactly two bonds at the atom, the one not arrived by leads onward. The walk
            // therefore cannot turn back and must come round to first.
            const int* two = &core.incident[static_cast<size_t>(core.start[static_cast<size_t>(atom)])];
            edge = two[0] == edge ? two[1] : two[0];
        } while (atom != first);
    }
    m_work = 2L * n;
    m_gaveUp = m_count > kMaxCycles;
    if (m_gaveUp) {
        m_count = 0;
    }
    return true;
}

// Tarjan's biconnected blocks of the ring part, on an explicit stack.
void SimpleCycles::findBlocks()
{
    const RingGraph::SimpleGraph& core = *m_core;
    const size_t n = static_cast<size_t>(core.GetAtomCount());
    m_blockEdges.clear();
    m_blockEnds.clear();
    m_blockFrames.clear();
    m_edgeStack.clear();
    m_discovered.assign(n, -1);
    m_low.assign(n, 0);
    int time = 0;
    for (size_t root = 0; root < n; ++root) {
        if (m_discovered[root] >= 0) {
            continue;
        }
        m_discovered[root] = m_low[root] = time++;
        m_blockFrames.push_back({static_cast<int>(root), -1, core.start[root]});
        while (!m_blockFrames.empty()) {
            BlockFrame& frame = m_blockFrames.back();
            const size_t v = static_cast<size_t>(frame.atom);
            if (frame.next < core.start[v + 1]) {
                const int edge = core.incident[static_cast<size_t>(frame.next++)];
                const size_t w = static_cast<size_t>(core.Other(edge, frame.atom));
                // Skipped by edge, not by atom: the bond to the parent must not count as a second
                // way up, or a bridge would look like part of a ring.
                if (edge == frame.parentEdge) {
                    continue;
                }
                if (m_discovered[w] < 0) {
                    m_edgeStack.push_back(edge);
                    m_discovered[w] = m_low[w] = time++;
                    // push_back may move the frames and leave the reference frame dangling;
                    // frame.next was advanced before this, and the loop fetches the frame anew.
                    m_blockFrames.push_back({static_cast<int>(w), edge, core.start[w]});
                } else if (m_discovered[w] < m_discovered[v]) {
                    // A bond to an earlier atom is stacked from its later end alone. Seen from the
                    // earlier end, w has the higher discovery time and the bond is passed over, so
                    // it enters one block once.
                    m_edgeStack.push_back(edge);
                    m_low[v] = std::min(m_low[v], m_discovered[w]);
                }
                continue;
            }
            const BlockFrame done = frame;
            m_blockFrames.pop_back();
            if (m_blockFrames.empty()) {
                continue;
            }
            const size_t parent = static_cast<size_t>(m_blockFrames.back().atom);
            m_low[parent] = std::min(m_low[parent], m_low[static_cast<size_t>(done.atom)]);
            // Nothing below the finished atom reaches above parent, so parent separates it and the
            // bonds stacked since parentEdge form one block. For triangles 0-1-2 and 0-3-4, atom 1
            // ends with low 0 >= 0 and closes a block of three bonds; atom 2 has low 0 < 1 and
            // closes none.
            if (m_low[static_cast<size_t>(done.atom)] >= m_discovered[parent]) {
                int edge;
                do {
                    edge = m_edgeStack.back();
                    m_edgeStack.pop_back();
                    m_blockEdges.push_back(edge);
                } while (edge != done.parentEdge);
                m_blockEnds.push_back(static_cast<int>(m_blockEdges.size()));
            }
        }
    }
}

void SimpleCycles::searchBlock(const int* edges, int edgeCount)
{
    const RingGraph::SimpleGraph& core = *m_core;
    m_branchAtoms.clear();
    int atoms = 0;
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = core.edges[static_cast<size_t>(edges[k])];
        m_inBlock[static_cast<size_t>(edges[k])] = 1;
        // An atom is counted when its degree leaves 0, so atoms ends as the number of distinct
        // atoms in the block.
        atoms += m_blockDegree[static_cast<size_t>(ends.first)]++ == 0;
        atoms += m_blockDegree[static_cast<size_t>(ends.second)]++ == 0;
    }
    m_work += edgeCount;
    // The number of independent rings. Two fused six-membered rings have 11 bonds and 10 atoms, so
    // rank 2, and three cycles: of 6, 6 and 10 atoms.
    const int rank = edgeCount - atoms + 1;
    if (!m_listCycles && rank <= 2) {
        // One ring, or two fused: a block of two independent rings is two
        // branch atoms joined by three chains, at most one of them without
        // inner atoms, so its three cycles differ in their atoms. Counted
        // as the search would, they cost what their atoms do.
        m_count += rank == 1 ? 1 : 3;
        m_work += rank == 1 ? edgeCount : 2 * atoms;
        m_thetaBlocks += rank == 2;
        m_gaveUp = m_count > kMaxCycles;
        clearBlock(edges, edgeCount);
        return;
    }
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = core.edges[static_cast<size_t>(edges[k])];
        for (int atom : {ends.first, ends.second}) {
            // The degree within the block decides, not that in the whole ring part: an atom shared
            // by two otherwise separate rings has four partners but two in each block, and is no
            // branch atom.
            if (m_blockDegree[static_cast<size_t>(atom)] > 2 && m_branchOf[static_cast<size_t>(atom)] < 0) {
                m_branchOf[static_cast<size_t>(atom)] = static_cast<int>(m_branchAtoms.size());
                m_branchAtoms.push_back(atom);
            }
        }
    }
    m_chains.clear();
    m_chainAtoms.clear();
    if (m_branchAtoms.empty()) {
        // Every atom has two partners in the block: it is one cycle, the
        // single chain that leaves its first atom and comes back to it.
        const int first = core.edges[static_cast<size_t>(edges[0])].first;
        m_branchOf[static_cast<size_t>(first)] = 0;
        m_branchAtoms.push_back(first);
        // followChain stops at a branch atom, so first had to be numbered 0 before this call; both
        // ends of the chain are then 0.
        m_chains.push_back(followChain(edges[0], 0));
        m_pathChains.assign(1, 0);
        addCircuit(0);
    } else {
        const int branches = static_cast<int>(m_branchAtoms.size());
        for (int b = 0; b < branches; ++b) {
            const int atom = m_branchAtoms[static_cast<size_t>(b)];
            for (int i = core.start[static_cast<size_t>(atom)]; i < core.start[static_cast<size_t>(atom) + 1]; ++i) {
                const int edge = core.incident[static_cast<size_t>(i)];
                // Following a chain marks its bonds from end to end, so it is not taken again from
                // its other end.
                if (m_inBlock[static_cast<size_t>(edge)] && !m_followed[static_cast<size_t>(edge)]) {
                    m_chains.push_back(followChain(edge, b));
                }
            }
        }
        // Each branch atom's chains in ascending order: the starts first
        // move to the ends, then back as the chains are filled in from the last.
        m_chainsStart.assign(static_cast<size_t>(branches) + 1, 0);
        // Three chains between branches 0 and 1 give the counts 3, 3, 0, which sum to 3, 6, 6;
        // filling in from the last chain moves them down to the starts 0, 3, 6.
        for (const Chain& chain : m_chains) {
            ++m_chainsStart[static_cast<size_t>(chain.end1)];
            ++m_chainsStart[static_cast<size_t>(chain.end2)];
        }
        for (size_t b = 1; b <= static_cast<size_t>(branches); ++b) {
            m_chainsStart[b] += m_chainsStart[b - 1];
        }
        m_chainsAt.resize(2 * m_chains.size());
        for (size_t c = m_chains.size(); c-- > 0;) {
            m_chainsAt[static_cast<size_t>(--m_chainsStart[static_cast<size_t>(m_chains[c].end2)])] = static_cast<int>(c);
            m_chainsAt[static_cast<size_t>(--m_chainsStart[static_cast<size_t>(m_chains[c].end1)])] = static_cast<int>(c);
        }
        m_blocked.assign(static_cast<size_t>(branches), 0);
        if (m_blockedBy.size() < static_cast<size_t>(branches)) {
            m_blockedBy.resize(static_cast<size_t>(branches));
        }
        // Counting, a cycle is named by a bit set of its branch atoms and
        // of its chains with inner atoms, which lie on no other chain.
        int keyBits = branches;
        // A chain without inner atoms gets no bit because it adds nothing to the atom set; with a
        // bit, cycles with the same atoms would get different keys.
        for (Chain& chain : m_chains) {
            chain.keyBit = chain.innerCount > 0 ? keyBits++ : -1;
        }
        // Bits run from 0 to keyBits - 1, so 64 is the most a key can hold. Beyond that, counting
        // goes through addCycle and compares atoms.
        m_keyed = !m_listCycles && keyBits <= 64;
        m_keys.clear();
        // The search from root ignores branches numbered below it, so a cycle is met from its
        // lowest branch and not again from its others.
        for (int root = 0; root < branches && !overBudget(); ++root) {
            findCircuitsFrom(root);
        }
        if (m_keyed) {
            // Different circuits can share an atom set. Four atoms all bonded to one another have
            // four triangles and three circuits through all four atoms: seven keys, five of them
            // distinct.
            std::sort(m_keys.begin(), m_keys.end());
            m_count += static_cast<long>(std::unique(m_keys.begin(), m_keys.end()) - m_keys.begin());
            m_gaveUp = m_gaveUp || m_count > kMaxCycles;
        }
    }
    clearBlock(edges, edgeCount);
}

// Resets just the entries the block touched, at a cost that follows the block's size. Blocks can
// share an atom, whose degree would otherwise carry over and make it look like a branch atom in
// the next block.
void SimpleCycles::clearBlock(const int* edges, int edgeCount)
{
    for (int k = 0; k < edgeCount; ++k) {
        const std::pair<int, int>& ends = m_core->edges[static_cast<size_t>(edges[k])];
        m_inBlock[static_cast<size_t>(edges[k])] = 0;
        m_followed[static_cast<size_t>(edges[k])] = 0;
        for (int atom : {ends.first, ends.second}) {
            m_blockDegree[static_cast<size_t>(atom)] = 0;
            m_branchOf[static_cast<size_t>(atom)] = -1;
        }
    }
}

// The chain that leaves branch atom from (a branch number) by edge, up to
// the next branch atom; its inner atoms are appended to m_chainAtoms.
SimpleCycles::Chain SimpleCycles::followChain(int edge, int from)
{
    const RingGraph::SimpleGraph& core = *m_core;
    // The inner atoms are recorded by offset, not pointer, since m_chainAtoms may move as later
    // chains append to it.
    Chain chain{from, -1, m_chainAtoms.size(), 0, -1};
    m_followed[static_cast<size_t>(edge)] = 1;
    int atom = core.Other(edge, m_branchAtoms[static_cast<size_t>(from)]);
    while (m_branchOf[static_cast<size_t>(atom)] < 0) {
        m_chainAtoms.push_back(atom);
        ++chain.innerCount;
        for (int i = core.start[static_cast<size_t>(atom)]; i < core.start[static_cast<size_t>(atom) + 1]; ++i) {
            const int next = core.incident[static_cast<size_t>(i)];
            // An inner atom has two bonds in the block and the one arrived by is marked, so
            // exactly one remains to go on with.
            if (m_inBlock[static_cast<size_t>(next)] && !m_followed[static_cast<size_t>(next)]) {
                edge = next;
                break;
            }
        }
        m_followed[static_cast<size_t>(edge)] = 1;
        atom = core.Other(edge, atom);
    }
    chain.end2 = m_branchOf[static_cast<size_t>(atom)];
    return chain;
}

// Johnson's search for the circuits through root among the branch atoms
// from root on, each undirected cycle met in both directions and kept in
// the one whose first chain is the lower. Going back along the chain just
// taken counts as a circuit for the blocking, as it is one in the directed
// graph the search is made for, but is no cycle.
void SimpleCycles::findCircuitsFrom(int root)
{
    for (size_t b = static_cast<size_t>(root); b < m_blocked.size(); ++b) {
        m_blocked[b] = 0;
        m_blockedBy[b].clear();
    }
    m_blocked[static_cast<size_t>(root)] = 1;
    m_path.assign(1, Frame{root, m_chainsStart[static_cast<size_t>(root)], false});
    m_pathChains.clear();
    while (!m_path.empty()) {
        Frame& frame = m_path.back();
        if (frame.next < m_chainsStart[static_cast<size_t>(frame.branch) + 1]) {
            if (++m_work > kWorkBudget) {
                return;
            }
            const int chain = m_chainsAt[static_cast<size_t>(frame.next++)];
            const Chain& taken = m_chains[static_cast<size_t>(chain)];
            const int to = taken.end1 == frame.branch ? taken.end2 : taken.end1;
            if (to == root) {
                // Set even when the circuit is not kept below: root can be reached from here
                // either way, and leaving the branch blocked would lose circuits that come to it
                // by another path.
                frame.closed = true;
                // Keeps one of the two directions and rejects the way straight back, where both
                // chains are the same. With chains 0, 1, 2 between two branches, leaving by 0
                // closes with 1 and 2, leaving by 1 closes with 2, leaving by 2 with none: three
                // cycles.
                if (!m_pathChains.empty() && m_pathChains.front() < chain) {
                    m_pathChains.push_back(chain);
                    addCircuit(root);
                    m_pathChains.pop_back();
                    if (m_gaveUp) {
                        return;
                    }
                }
            } else if (to > root && !m_blocked[static_cast<size_t>(to)]) {
                m_blocked[static_cast<size_t>(to)] = 1;
                m_pathChains.push_back(chain);
                m_path.push_back(Frame{to, m_chainsStart[static_cast<size_t>(to)], false});
            }
            continue;
        }
        const Frame done = frame;
        m_path.pop_back();
        if (done.closed) {
            unblock(done.branch);
        } else {
            // No way to root was found, so the branch stays blocked until one of its neighbours is
            // freed. It waits on each neighbour above root, once even if several chains lead
            // there.
            for (int i = m_chainsStart[static_cast<size_t>(done.branch)];
                 i < m_chainsStart[static_cast<size_t>(done.branch) + 1]; ++i) {
                const Chain& chain = m_chains[static_cast<size_t>(m_chainsAt[static_cast<size_t>(i)])];
                const int to = chain.end1 == done.branch ? chain.end2 : chain.end1;
                std::vector<int>& waiting = m_blockedBy[static_cast<size_t>(to)];
                m_work += static_cast<long>(waiting.size()) + 1;
                if (to > root && std::find(waiting.begin(), waiting.end(), done.branch) == waiting.end()) {
                    waiting.push_back(done.branch);
                }
            }
        }
        // The chain that led into the finished branch leaves the path with it; root was entered by
        // no chain. A circuit closed further down counts for the branches above it as well.
        if (!m_path.empty()) {
            m_path.back().closed = m_path.back().closed || done.closed;
            m_pathChains.pop_back();
        }
    }
}

// Unblocks branch and, through the lists, every atom that waits on it.
void SimpleCycles::unblock(int branch)
{
    m_unblock.assign(1, branch);
    while (!m_unblock.empty()) {
        const size_t b = static_cast<size_t>(m_unblock.back());
        m_unblock.pop_back();
        // A branch may be queued more than once; after the first time it is free and its list is
        // empty.
        if (!m_blocked[b]) {
            continue;
        }
        m_blocked[b] = 0;
        m_work += static_cast<long>(m_blockedBy[b].size()) + 1;
        for (int waiting : m_blockedBy[b]) {
            m_unblock.push_back(waiting);
        }
        m_blockedBy[b].clear();
    }
}

// The cycle of the chains in m_pathChains, taken in turn from root: its
// key when counting, else its atoms.
void SimpleCycles::addCircuit(int root)
{
    int at = root;
    if (m_keyed) {
        std::uint64_t key = 0;
        for (int c : m_pathChains) {
            const Chain& chain = m_chains[static_cast<size_t>(c)];
            // at is the branch the chain is entered from, so each branch on the circuit sets its
            // bit once and the closing return to root adds none.
            key |= std::uint64_t(1) << at;
            if (chain.keyBit >= 0) {
                key |= std::uint64_t(1) << chain.keyBit;
            }
            m_work += 1 + chain.innerCount;
            at = chain.end1 == at ? chain.end2 : chain.end1;
        }
        m_keys.push_back(key);
        return;
    }
    m_atoms.clear();
    for (int c : m_pathChains) {
        const Chain& chain = m_chains[static_cast<size_t>(c)];
        m_atoms.push_back(m_graph->CoreAtom(m_branchAtoms[static_cast<size_t>(at)]));
        const int* inner = m_chainAtoms.data() + chain.inner;
        // Inner atoms are stored from end1 to end2: a chain stored as 7, 8, 9 and entered from
        // end2 is read 9, 8, 7.
        const bool forward = chain.end1 == at;
        for (int k = 0; k < chain.innerCount; ++k) {
            m_atoms.push_back(m_graph->CoreAtom(inner[forward ? k : chain.innerCount - 1 - k]));
        }
        at = forward ? chain.end2 : chain.end1;
    }
    addCycle();
}

// Keeps the cycle in m_atoms, unless its atom set is kept already with a
// listing that compares lower.
void SimpleCycles::addCycle()
{
    const size_t n = m_atoms.size();
    m_work += static_cast<long>(n);
    // Brings the cycle to one form whatever its start and direction: from its lowest atom towards
    // the lower of that atom's two neighbours. 5, 2, 9, 4 becomes 2, 5, 4, 9.
    const size_t low = static_cast<size_t>(std::min_element(m_atoms.begin(), m_atoms.end()) - m_atoms.begin());
    const bool forward = m_atoms[(low + 1) % n] < m_atoms[(low + n - 1) % n];
    m_listing.resize(n);
    for (size_t k = 0; k < n; ++k) {
        m_listing[k] = m_atoms[forward ? (low + k) % n : (low + n - k) % n];
    }
    std::sort(m_atoms.begin(), m_atoms.end());
    std::uint64_t atomsHash = 0;
    for (int atom : m_atoms) {
        // A sum does not depend on order, so IndexOf gets the same hash for the same atoms.
        atomsHash += mixHash(static_cast<std::uint64_t>(atom));
    }
    const int size = static_cast<int>(n);
    const int known = findCycle(m_atoms.data(), size, atomsHash);
    if (known >= 0) {
        int* kept = &m_listings[m_cycles[static_cast<size_t>(known)].offset];
        // Keeping the lowest listing makes the result independent of which circuit through these
        // atoms was met first.
        if (std::lexicographical_compare(m_listing.begin(), m_listing.end(), kept, kept + size)) {
            std::copy(m_listing.begin(), m_listing.end(), kept);
        }
        return;
    }
    if (++m_count > kMaxCycles) {
        m_gaveUp = true;
        return;
    }
    // The offset is taken before the inserts and serves both m_listings and m_sortedAtoms, which
    // must grow in step.
    m_cycles.push_back(Cycle{m_listings.size(), size, atomsHash});
    m_listings.insert(m_listings.end(), m_listing.begin(), m_listing.end());
    m_sortedAtoms.insert(m_sortedAtoms.end(), m_atoms.begin(), m_atoms.end());
    // Keeps the table at most half full, so probing meets a free slot. Eight cycles fit 16 slots;
    // the ninth doubles it to 32, and all nine are entered again because the mask has changed.
    if (2 * m_cycles.size() > m_table.size()) {
        m_table.assign(2 * m_table.size(), -1);
        for (size_t c = 0; c < m_cycles.size(); ++c) {
            insertIntoTable(static_cast<int>(c));
        }
    } else {
        insertIntoTable(static_cast<int>(m_cycles.size()) - 1);
    }
}

// The kept cycle with these sorted atoms, or -1.
int SimpleCycles::findCycle(const int* sortedAtoms, int size, std::uint64_t atomsHash) const
{
    const size_t mask = m_table.size() - 1;
    for (size_t slot = tableSlot(atomsHash, mask); m_table[slot] >= 0; slot = (slot + 1) & mask) {
        const Cycle& cycle = m_cycles[static_cast<size_t>(m_table[slot])];
        // Different atom sets can have equal hashes, so the atoms decide; the size is tested first
        // to keep the comparison within the cycle's own atoms.
        if (cycle.atomsHash == atomsHash && cycle.size == size &&
            std::equal(sortedAtoms, sortedAtoms + size, &m_sortedAtoms[cycle.offset])) {
            return m_table[slot];
        }
    }
    return -1;
}

// Expects a cycle not yet in the table and already appended to m_cycles, whose hash it reads; it
// takes the first free slot without looking for duplicates.
void SimpleCycles::insertIntoTable(int cycle)
{
    const size_t mask = m_table.size() - 1;
    size_t slot = tableSlot(m_cycles[static_cast<size_t>(cycle)].atomsHash, mask);
    while (m_table[slot] >= 0) {
        slot = (slot + 1) & mask;
    }
    m_table[slot] = cycle;
}

}  // namespace kelvane
