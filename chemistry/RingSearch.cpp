// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/RingSearch.h"

#include <algorithm>
#include <climits>

namespace kelvane {

namespace {

const std::uint64_t kSequenceBase = 0x9E3779B97F4A7C15ull;
const int kInitialKnownSlots = 16;
const int kInitialCallSlots = 64;
const int kInitialFinishedSlots = 16;
// A call made costs about as much as this many partners tried: its place
// on the stack, its hashes and its end.
const int kCallWork = 8;
// A ring stored costs this much beyond its atoms: its entry in the store.
const int kStoreWork = 16;
// Calls with fewer calls under them are cheaper to make again than to keep;
// and ended calls are kept only once the search has made this many calls,
// which the walk on most molecules never reaches.
const int kFinishedMinCalls = 4;
const long kFinishedAfterCalls = 512;
// Values kept of ended calls at most (1 MB); past it no more are kept. The
// copies are not counted as work (they would make long chains of rings
// cost the square of their length), so this bounds their time as well.
const size_t kFinishedValueLimit = 1u << 18;
// Stacks that grew past this many places are given back after the search.
const size_t kKeptPlaces = 1u << 16;
// Places of one atom searched one by one before its calls are indexed.
const int kChainLimit = 8;

// Spreads an atom set (a plain bit set for small molecules) over the table.
size_t knownSlot(std::uint64_t atomsHash)
{
    return static_cast<size_t>((atomsHash ^ (atomsHash >> 32)) * 0x9E3779B97F4A7C15ull >> 16);
}

// The first free slot from key's own on (linear probing).
template <class Slot>
size_t findFreeSlot(const std::vector<Slot>& table, std::uint64_t key)
{
    const size_t mask = table.size() - 1;
    size_t slot = static_cast<size_t>(key) & mask;
    while (table[slot].entry >= 0) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

template <class T>
void resetTable(std::vector<T>& table, int initialSize)
{
    if (table.size() > static_cast<size_t>(initialSize) || table.empty()) {
        std::vector<T>(static_cast<size_t>(initialSize)).swap(table);
    } else {
        table.assign(table.size(), T());
    }
}

}  // namespace

void RingSearch::Begin(const RingGraph& graph, long ringLimit)
{
    m_graph = &graph;
    m_atomCount = graph.GetAtomCount();
    m_steps = 0;
    m_work = 0;
    m_storedAtoms = 0;
    m_exhausted = false;
    m_exactSets = m_atomCount <= 64;
    m_ringLimit = ringLimit;
    m_storedRings = 0;
    m_allFound = m_ringLimit == 0;
    // A walk that ran to its end took every place off the stack again, and
    // with it every atom's place and every call under way: those tables are
    // clean and only need room for the new atoms. After one cut short they
    // are cleared in full.
    const size_t atoms = static_cast<size_t>(m_atomCount);
    if (m_top >= 0 || m_callCount > 0) {
        m_top = -1;
        m_lastPlace.assign(atoms, -1);
        m_indexed.assign(atoms, 0);
        resetTable(m_calls, kInitialCallSlots);
        m_callCount = 0;
    } else {
        m_lastPlace.resize(std::max(m_lastPlace.size(), atoms), -1);
        m_indexed.resize(std::max(m_indexed.size(), atoms), 0);
        if (m_calls.size() != static_cast<size_t>(kInitialCallSlots)) {
            resetTable(m_calls, kInitialCallSlots);
        }
    }
    // Marks of earlier searches stay below m_mark, which runs on.
    m_marks.resize(std::max(m_marks.size(), atoms), 0);
    m_atomKeys.resize(atoms);
    for (int a = 0; a < m_atomCount; ++a) {
        m_atomKeys[static_cast<size_t>(a)] = m_exactSets ? 1ull << a : mixHash(static_cast<std::uint64_t>(a));
    }
    resetTable(m_known, kInitialKnownSlots);
    m_knownCount = 0;
    resetTable(m_finished, kInitialFinishedSlots);
    m_finishedCount = 0;
    if (m_finishedCalls.capacity() > kKeptPlaces) {
        std::vector<int>().swap(m_finishedCalls);
    }
    m_finishedCalls.clear();
    if (m_places.size() > kKeptPlaces) {
        std::vector<Place>().swap(m_places);
        std::vector<int>().swap(m_stackAtoms);
        std::vector<std::uint64_t>().swap(m_sequencePrefix);
        std::vector<std::uint64_t>().swap(m_setPrefix);
        std::vector<std::uint64_t>().swap(m_powers);
    }
    if (m_sequencePrefix.empty()) {
        m_sequencePrefix.push_back(0);
        m_setPrefix.push_back(0);
        m_powers.push_back(1);
    }
}

bool RingSearch::Walk(int from, int atomIndex, const Array<int>& path, MultiHash<int, Array<int>>& store)
{
    if (m_exhausted) {
        return false;
    }
    if (!isAtom(atomIndex)) {
        return true;
    }
    if (!m_allFound && seedPath(path)) {
        const int base = m_top + 1;
        call(from, atomIndex, 0);
        run(base, store);
    }
    while (m_top >= 0) {
        pop();
    }
    return !m_exhausted;
}

// The handed-in path goes on the stack as places that are not calls.
bool RingSearch::seedPath(const Array<int>& path)
{
    for (int i = 0; i < path.GetSize(); ++i) {
        const int atom = path[i];
        if (!isAtom(atom) || m_lastPlace[static_cast<size_t>(atom)] >= 0) {
            return false;
        }
        push(atom, kNotACall, 0);
    }
    return true;
}

// The body of every call, the innermost first, until the walk is back below base.
void RingSearch::run(int base, MultiHash<int, Array<int>>& store)
{
    while (m_top >= base && !m_exhausted && !m_allFound) {
        Place& place = m_places[static_cast<size_t>(m_top)];
        if (place.next == place.stop) {
            pop();
            continue;
        }
        if (++m_work > kWorkBudget) {
            m_exhausted = true;
            break;
        }
        const int tried = place.next++;
        const int partner = m_graph->PartnerAt(tried);
        // A partner listed again while the path is unchanged would only
        // repeat what it did the first time.
        const int earlier = m_graph->EarlierPlaceOf(tried);
        if (partner == place.from || (earlier >= 0 && earlier >= place.lastCut)) {
            continue;
        }
        const int at = m_lastPlace[static_cast<size_t>(partner)];
        if (at >= place.start) {
            // The partner is on this call's path: the path becomes the ring.
            if (at > place.start) {
                place.start = at;
                place.lastCut = tried;
            }
            closeRing(at, m_top, store);
            continue;
        }
        // Past a single bond into a branch without rings nothing can close.
        const int toward = m_graph->TowardRings(partner);
        if (toward == RingGraph::kOnRingPart || (toward != RingGraph::kNoRingReachable && toward != place.atom)) {
            call(place.atom, partner, place.start);
        }
    }
}

// A call with the path at places [start, top] plus atom, unless one is under
// way with the same from and path. Such a call stands at a place of atom
// below start, its path just below it, so atom and every atom of the path,
// the first and the last among them, must stand below start as well.
void RingSearch::call(int from, int atom, int start)
{
    const int place = m_top + 1;
    if (m_lastPlace[static_cast<size_t>(atom)] >= 0 && m_places[static_cast<size_t>(m_top)].previous >= 0 &&
        m_places[static_cast<size_t>(start)].previous >= 0) {
        const int at = underWayAt(from, atom, start, place);
        if (at >= 0) {
            Place& caller = m_places[static_cast<size_t>(m_top)];
            caller.lowestSkip = std::min(caller.lowestSkip, at);
            return;
        }
    }
    if (m_finishedCount > 0 && isFinished(from, atom, start, place)) {
        return;
    }
    if (++m_steps > kStepBudget) {
        m_exhausted = true;
        return;
    }
    m_work += kCallWork;
    push(atom, from, start);
}

// The place of the call under way equal to (from, atom, the path at places
// [start, place)), or -1.
int RingSearch::underWayAt(int from, int atom, int start, int place)
{
    const size_t a = static_cast<size_t>(atom);
    if (!m_indexed[a]) {
        int searched = 0;
        for (int at = m_lastPlace[a]; at >= 0; at = m_places[static_cast<size_t>(at)].previous) {
            if (isCallAt(at, from, start, place)) {
                return at;
            }
            if (++searched == kChainLimit) {
                indexCallsOf(atom);
                break;
            }
        }
        if (!m_indexed[a]) {
            return -1;
        }
    }
    const std::uint64_t key = callKey(from, atom, start, place);
    for (int at = m_calls[findCallSlot(key)].place; at >= 0; at = m_places[static_cast<size_t>(at)].previousSameKey) {
        if (isCallAt(at, from, start, place)) {
            return at;
        }
    }
    return -1;
}

// True when the call at place at has from and the path at places [start, place).
bool RingSearch::isCallAt(int at, int from, int start, int place)
{
    const Place& other = m_places[static_cast<size_t>(at)];
    const int length = place - start;
    ++m_work;
    if (other.from != from || at - other.entryStart != length ||
        sequenceHash(other.entryStart, at) != sequenceHash(start, place)) {
        return false;
    }
    m_work += length;
    const int* mine = &m_stackAtoms[static_cast<size_t>(start)];
    const int* theirs = &m_stackAtoms[static_cast<size_t>(other.entryStart)];
    for (int i = 0; i < length; ++i) {
        if (mine[i] != theirs[i]) {
            return false;
        }
    }
    return true;
}

// From now until the atom leaves the stack, its calls are found by key hash.
void RingSearch::indexCallsOf(int atom)
{
    m_indexed[static_cast<size_t>(atom)] = 1;
    for (int at = m_lastPlace[static_cast<size_t>(atom)]; at >= 0; at = m_places[static_cast<size_t>(at)].previous) {
        if (m_places[static_cast<size_t>(at)].from != kNotACall) {
            registerCall(at);
        }
    }
}

void RingSearch::push(int atom, int from, int start)
{
    const size_t place = static_cast<size_t>(++m_top);
    if (place == m_places.size()) {
        m_places.emplace_back();
        m_stackAtoms.push_back(0);
        m_sequencePrefix.push_back(0);
        m_setPrefix.push_back(0);
        m_powers.push_back(m_powers.back() * kSequenceBase);
    }
    const size_t a = static_cast<size_t>(atom);
    const int partners = m_graph->PartnersBegin(atom);
    m_places[place] = Place{atom,  from,  start, start, partners, m_graph->PartnersEnd(atom), m_lastPlace[a], -1, false, 0,
                            partners - 1, INT_MAX, 1};
    m_lastPlace[a] = static_cast<int>(place);
    m_stackAtoms[place] = atom;
    m_sequencePrefix[place + 1] = m_sequencePrefix[place] * kSequenceBase + static_cast<std::uint64_t>(atom) + 1;
    m_setPrefix[place + 1] = m_setPrefix[place] + m_atomKeys[a];
    if (m_indexed[a] && from != kNotACall) {
        registerCall(m_top);
    }
}

void RingSearch::pop()
{
    const Place& place = m_places[static_cast<size_t>(m_top)];
    const size_t a = static_cast<size_t>(place.atom);
    if (place.registered) {
        unregisterCall(m_top);
    }
    if (place.from != kNotACall && !IsDone()) {
        if (place.lowestSkip >= m_top && place.calls >= kFinishedMinCalls && m_steps >= kFinishedAfterCalls) {
            finish(m_top);
        }
        if (m_top > 0) {
            Place& caller = m_places[static_cast<size_t>(m_top) - 1];
            caller.lowestSkip = std::min(caller.lowestSkip, place.lowestSkip);
            caller.calls += place.calls;
        }
    }
    m_lastPlace[a] = place.previous;
    if (place.previous < 0) {
        m_indexed[a] = 0;
    }
    --m_top;
}

// True when a call (from, atom, the path at places [start, place)) has ended
// without meeting a call under way outside itself.
bool RingSearch::isFinished(int from, int atom, int start, int place)
{
    const int length = place - start;
    const std::uint64_t key = callKey(from, atom, start, place);
    const size_t mask = m_finished.size() - 1;
    for (size_t slot = static_cast<size_t>(key) & mask; m_finished[slot].entry >= 0; slot = (slot + 1) & mask) {
        if (m_finished[slot].key != key) {
            continue;
        }
        const int* entry = &m_finishedCalls[static_cast<size_t>(m_finished[slot].entry)];
        m_work += length;
        if (entry[0] == from && entry[1] == atom && entry[2] == length &&
            std::equal(entry + 3, entry + 3 + length, &m_stackAtoms[static_cast<size_t>(start)])) {
            return true;
        }
    }
    return false;
}

// Keeps the call at place as ended.
void RingSearch::finish(int place)
{
    const Place& call = m_places[static_cast<size_t>(place)];
    const int length = place - call.entryStart;
    if (m_finishedCalls.size() + static_cast<size_t>(length) + 3 > kFinishedValueLimit) {
        return;
    }
    if (2 * (m_finishedCount + 1) > static_cast<int>(m_finished.size())) {
        std::vector<FinishedSlot> old(m_finished.size() * 2);
        old.swap(m_finished);
        for (const FinishedSlot& slot : old) {
            if (slot.entry >= 0) {
                m_finished[findFreeSlot(m_finished, slot.key)] = slot;
            }
        }
    }
    const std::uint64_t key = callKey(call.from, call.atom, call.entryStart, place);
    m_finished[findFreeSlot(m_finished, key)] = FinishedSlot{key, static_cast<int>(m_finishedCalls.size())};
    ++m_finishedCount;
    m_finishedCalls.push_back(call.from);
    m_finishedCalls.push_back(call.atom);
    m_finishedCalls.push_back(length);
    m_finishedCalls.insert(m_finishedCalls.end(), m_stackAtoms.begin() + call.entryStart,
                           m_stackAtoms.begin() + place);
}

// Hash of the atom sequence at places [begin, end).
std::uint64_t RingSearch::sequenceHash(int begin, int end) const
{
    return m_sequencePrefix[static_cast<size_t>(end)] -
           m_sequencePrefix[static_cast<size_t>(begin)] * m_powers[static_cast<size_t>(end - begin)];
}

// Hash of a call (from, atom, the path at places [start, place)).
std::uint64_t RingSearch::callKey(int from, int atom, int start, int place) const
{
    std::uint64_t key = sequenceHash(start, place);
    key = (key ^ static_cast<std::uint32_t>(from)) * 0xBF58476D1CE4E5B9ull;
    key = (key ^ (static_cast<std::uint64_t>(atom) << 32 | static_cast<std::uint32_t>(place - start))) *
          0x94D049BB133111EBull;
    return key ^ (key >> 29);
}

// The slot of key, or the free slot where it would go.
size_t RingSearch::findCallSlot(std::uint64_t key) const
{
    const size_t mask = m_calls.size() - 1;
    size_t slot = static_cast<size_t>(key) & mask;
    while (m_calls[slot].place >= 0 && m_calls[slot].key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void RingSearch::registerCall(int place)
{
    if (2 * (m_callCount + 1) > static_cast<int>(m_calls.size())) {
        std::vector<CallSlot> old(m_calls.size() * 2);
        old.swap(m_calls);
        for (const CallSlot& entry : old) {
            if (entry.place >= 0) {
                m_calls[findCallSlot(entry.key)] = entry;
            }
        }
    }
    Place& call = m_places[static_cast<size_t>(place)];
    call.key = callKey(call.from, call.atom, call.entryStart, place);
    call.registered = true;
    CallSlot& slot = m_calls[findCallSlot(call.key)];
    if (slot.place < 0) {
        ++m_callCount;
    }
    call.previousSameKey = slot.place;
    slot = CallSlot{call.key, place};
}

// Takes the place out of its chain; a slot that empties is closed up by
// moving later entries of its probe run back (deletion without tombstones).
void RingSearch::unregisterCall(int place)
{
    const Place& call = m_places[static_cast<size_t>(place)];
    size_t hole = findCallSlot(call.key);
    if (m_calls[hole].place != place) {
        int at = m_calls[hole].place;
        while (m_places[static_cast<size_t>(at)].previousSameKey != place) {
            at = m_places[static_cast<size_t>(at)].previousSameKey;
        }
        m_places[static_cast<size_t>(at)].previousSameKey = call.previousSameKey;
        return;
    }
    if (call.previousSameKey >= 0) {
        m_calls[hole].place = call.previousSameKey;
        return;
    }
    --m_callCount;
    const size_t mask = m_calls.size() - 1;
    for (size_t next = (hole + 1) & mask; m_calls[next].place >= 0; next = (next + 1) & mask) {
        const size_t home = static_cast<size_t>(m_calls[next].key) & mask;
        // The entry may move into the hole unless its home lies in (hole, next].
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_calls[hole] = m_calls[next];
            hole = next;
        }
    }
    m_calls[hole] = CallSlot();
}

// The ring at places [first, last] closes at the atom of first.
void RingSearch::closeRing(int first, int last, MultiHash<int, Array<int>>& store)
{
    const std::uint64_t atomsHash =
        m_setPrefix[static_cast<size_t>(last) + 1] - m_setPrefix[static_cast<size_t>(first)];
    if (isKnown(first, last, atomsHash)) {
        return;
    }
    m_storedAtoms += last - first + 1;
    m_work += kStoreWork + last - first + 1;
    if (m_storedAtoms > kStoredAtomBudget) {
        m_exhausted = true;
        return;
    }
    Array<int>& ring = store[m_stackAtoms[static_cast<size_t>(first)]];
    ring.Grow(last - first + 1);
    for (int p = first; p <= last; ++p) {
        ring.Add(m_stackAtoms[static_cast<size_t>(p)]);
    }
    remember(ring, atomsHash);
    m_allFound = ++m_storedRings == m_ringLimit;
}

// True when a stored ring has exactly the atoms at places [first, last]. The
// places hold distinct atoms, so equal length and containment mean equal sets.
bool RingSearch::isKnown(int first, int last, std::uint64_t atomsHash)
{
    const int length = last - first + 1;
    const size_t mask = m_known.size() - 1;
    for (size_t slot = knownSlot(atomsHash) & mask; m_known[slot].ring; slot = (slot + 1) & mask) {
        const KnownRing& known = m_known[slot];
        if (known.atomsHash != atomsHash || known.length != length) {
            continue;
        }
        if (m_exactSets) {
            return true;
        }
        m_work += 2 * length;
        if (++m_mark == 0) {
            std::fill(m_marks.begin(), m_marks.end(), 0u);
            m_mark = 1;
        }
        for (int i = 0; i < length; ++i) {
            m_marks[static_cast<size_t>((*known.ring)[i])] = m_mark;
        }
        bool same = true;
        for (int p = first; p <= last && same; ++p) {
            same = m_marks[static_cast<size_t>(m_stackAtoms[static_cast<size_t>(p)])] == m_mark;
        }
        if (same) {
            return true;
        }
    }
    return false;
}

void RingSearch::remember(const Array<int>& ring, std::uint64_t atomsHash)
{
    if (2 * (m_knownCount + 1) > static_cast<int>(m_known.size())) {
        std::vector<KnownRing> old(m_known.size() * 2);
        old.swap(m_known);
        m_knownCount = 0;
        for (const KnownRing& known : old) {
            if (known.ring) {
                remember(*known.ring, known.atomsHash);
            }
        }
    }
    const size_t mask = m_known.size() - 1;
    size_t slot = knownSlot(atomsHash) & mask;
    while (m_known[slot].ring) {
        slot = (slot + 1) & mask;
    }
    m_known[slot] = KnownRing{atomsHash, ring.GetSize(), &ring};
    ++m_knownCount;
}

}  // namespace kelvane
