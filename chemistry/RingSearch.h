// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "chemistry/RingGraph.h"
#include "containers/Array.h"
#include "containers/MultiHash.h"

namespace kelvane {

// The exhaustive ring walk behind CMolecule::GetRings, on an explicit stack.
//
// It gives exactly what the recursive walk gives in which every call
// (from, atomIndex, path) appends atomIndex to its own copy of path, tries
// the partners of atomIndex in list order (never straight back to from),
// calls itself for a partner not on the path, and for a partner on the path
// cuts the path down to the ring that closes there and stores that ring
// under the partner unless a ring with the same atoms is stored already.
// Two rules bound it: a call equal to one still under way (same from,
// atomIndex and path) is skipped, since it would only repeat itself without
// end; and after kStepBudget calls the search gives up.
//
// Calls that could only close rings stored already are not made either, so
// the rings stay those of the walk described (where a call goes never
// depends on what is stored): a call into a branch that hangs off the rest
// by a single bond and holds no ring; a call to a partner listed again for a
// repeated bond line while the path is as it was when that partner was
// tried before; and a call equal to one that ended earlier without meeting
// a call under way outside itself, since what such a call does depends on
// nothing else. The budget counts the calls made. On dense graphs most of
// the time goes into partners tried, paths compared and rings copied, which
// a second budget counts, and the atoms of the rings stored have a third,
// so that time and memory stay bounded for any graph.
// Every ring stored is the atom set of a cycle of the graph, so once as many
// rings are stored as the graph has such sets, the rest of the walk could
// only find them again and the search ends there.
//
// One search is Begin on a graph, then any number of Walks. Scratch memory
// is kept between searches.
class RingSearch {
public:
    // The work budget holds a search that gives up to a few milliseconds;
    // the costliest real molecule known to complete (five fused rings) takes
    // under half of it.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Sanitizers and coverage make a step twenty to forty times slower; a
    // smaller budget keeps the search well within the fuzzer's one-second
    // limit and the fuzzer at work on more than rings.
    static const long kStepBudget = 20000;
    static const long kWorkBudget = 100000;
#else
    static const long kStepBudget = 100000;
    static const long kWorkBudget = 200000;
#endif
    static const long kStoredAtomBudget = 1000000;

    // Starts a search over graph, which must outlive it: the full budget, no
    // ring known. The walk tries each atom's partners in the graph's order.
    // ringLimit is the number of atom sets of the graph's cycles, or -1 when
    // it is not known.
    void Begin(const RingGraph& graph, long ringLimit = -1);

    // One call of the walk with everything under it. Rings that close go into
    // store under the atom at which they close (MultiHash: equal keys newest
    // first). A path that repeats an atom, or an index outside the atoms,
    // walks nothing. False once the budget has run out; store then holds a
    // partial result and later walks of this search do nothing.
    bool Walk(int from, int atomIndex, const Array<int>& path, MultiHash<int, Array<int>>& store);

    bool IsExhausted() const { return m_exhausted; }
    // True when the search is over: out of budget, or every ring found.
    bool IsDone() const { return m_exhausted || m_allFound; }
    // Calls made so far in this search, and the work counted against the
    // second budget.
    long GetSteps() const { return m_steps; }
    long GetWork() const { return m_work; }

private:
    // One place of the stack: an atom of the walk. Places below the first
    // call hold the path handed to Walk and are not calls themselves.
    struct Place {
        int atom;
        int from;             // the call's from; kNotACall for a handed-in path atom
        int start;            // first place of the call's path now (cut by rings)
        int entryStart;       // first place of the path the call was made with
        int next;             // next partner to try, an index into the graph's partners
        int stop;             // end of the atom's partners
        int previous;         // the place where atom stood before, or -1
        int previousSameKey;  // in m_calls: the next place with the same key hash, or -1
        bool registered;      // entered in m_calls
        std::uint64_t key;    // hash of (from, atom, path), once registered
        int lastCut;          // the partner index at which a ring last cut the path
        int lowestSkip;       // lowest place a call made under this one was skipped as equal to
        int calls;            // calls made from this one down, itself included
    };
    struct FinishedSlot {
        std::uint64_t key = 0;
        int entry = -1;  // the call's first value in m_finishedCalls, -1 for a free slot
    };
    struct CallSlot {
        std::uint64_t key = 0;
        int place = -1;  // a place with this key hash, -1 for a free slot
    };
    struct KnownRing {
        std::uint64_t atomsHash = 0;
        int length = 0;
        const Array<int>* ring = nullptr;
    };
    static const int kNotACall = -2147483647 - 1;

    bool isAtom(int atomIndex) const { return atomIndex >= 0 && atomIndex < m_atomCount; }
    bool seedPath(const Array<int>& path);
    void run(int base, MultiHash<int, Array<int>>& store);
    void call(int from, int atom, int start);
    int underWayAt(int from, int atom, int start, int place);
    bool isFinished(int from, int atom, int start, int place);
    void finish(int place);
    bool isCallAt(int at, int from, int start, int place);
    void indexCallsOf(int atom);
    void push(int atom, int from, int start);
    void pop();
    void closeRing(int first, int last, MultiHash<int, Array<int>>& store);
    bool isKnown(int first, int last, std::uint64_t atomsHash);
    void remember(const Array<int>& ring, std::uint64_t atomsHash);

    std::uint64_t sequenceHash(int begin, int end) const;
    std::uint64_t callKey(int from, int atom, int start, int place) const;
    size_t findCallSlot(std::uint64_t key) const;
    void registerCall(int place);
    void unregisterCall(int place);

    const RingGraph* m_graph = nullptr;
    int m_atomCount = 0;
    long m_steps = 0;
    long m_work = 0;
    long m_storedAtoms = 0;
    bool m_exhausted = false;
    // The number of distinct atom sets of the graph's cycles (-1: not
    // known), and of the rings stored so far.
    long m_ringLimit = -1;
    long m_storedRings = 0;
    bool m_allFound = false;
    // With at most 64 atoms an atom's key is its own bit, so the key sum of a
    // ring is its exact atom set.
    bool m_exactSets = false;

    // The stack, and for each atom the highest place where it stands (-1).
    std::vector<Place> m_places;
    int m_top = -1;
    std::vector<int> m_lastPlace;
    // The atom of each place again, packed for comparing paths and rings.
    std::vector<int> m_stackAtoms;
    // Prefix hashes over the places: of the atom sequence (for the test of a
    // call under way) and of the atom set (for the test of a known ring).
    std::vector<std::uint64_t> m_sequencePrefix;
    std::vector<std::uint64_t> m_setPrefix;
    std::vector<std::uint64_t> m_powers;
    std::vector<std::uint64_t> m_atomKeys;

    // The calls under way of atoms that stand many times on the stack
    // (m_indexed), by key hash: open addressing, linear probing. For the
    // others the chain of their places is short enough to search.
    std::vector<char> m_indexed;
    std::vector<CallSlot> m_calls;
    int m_callCount = 0;

    // The rings stored in this search, by the hash of their atom set.
    std::vector<KnownRing> m_known;
    int m_knownCount = 0;
    std::vector<unsigned> m_marks;
    unsigned m_mark = 0;

    // Calls that ended without meeting a call under way below them: the
    // same call again, anywhere, could close only rings they closed, which
    // are stored. Each is from, atom, path length and path in
    // m_finishedCalls, found by key hash (open addressing).
    std::vector<FinishedSlot> m_finished;
    int m_finishedCount = 0;
    std::vector<int> m_finishedCalls;
};

}  // namespace kelvane
