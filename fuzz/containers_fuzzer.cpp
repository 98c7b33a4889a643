// SPDX-License-Identifier: BSD-3-Clause
// A byte-coded sequence of Hash or MultiHash operations, checked after each
// step against a plain reference and the red-black invariants. The first
// byte picks the container; then each operation is an opcode byte and its
// argument bytes. Values are long strings, so that every copy owns memory
// the sanitizer can watch.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "containers/Hash.h"
#include "containers/MultiHash.h"
#include "platform/CString.h"
#include "tests/support/ContainerInspectors.h"

namespace {

// Long enough checks stay quadratic in the number of operations; the rest
// of a longer input is ignored so that any input runs in bounded time.
const int kMaxOperations = 256;

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

CString valueFor(std::uint8_t byte)
{
    return CString(static_cast<char>('a' + byte % 26), 24 + byte % 8);
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_pos >= m_size; }
    std::uint8_t next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Every node of the tree in ascending order, removed ones included; equal
// keys of a MultiHash newest first.
struct Entry {
    int key;
    CString value;
    bool removed;
};

template <class Container>
class Session {
public:
    explicit Session(bool duplicates) : m_duplicates(duplicates) {}

    void step(Bytes& in)
    {
        const std::uint8_t op = in.next();
        switch (op % 10) {
        case 0: assign(narrowKey(in), in.next()); break;
        case 1: assign(wideKey(in), in.next()); break;
        case 2: read(narrowKey(in)); break;
        case 3: lookup(narrowKey(in)); break;
        case 4: removeAt(in); break;
        case 5: copy(op & 0x10); break;
        case 6: selfAssign(); break;
        case 7: positional(static_cast<std::int8_t>(in.next()), in.next()); break;
        case 8: lastKey(); break;
        default:
            if (op & 0x10) {
                m_hash.RemoveAll();
                m_model.clear();
            }
            break;
        }
        verify();
    }

private:
    static int narrowKey(Bytes& in) { return static_cast<std::int8_t>(in.next()); }
    static int wideKey(Bytes& in) { return static_cast<std::int16_t>(in.next() << 8 | in.next()); }

    // The model slot operator[] reaches for key: the existing node of a Hash
    // (revived when removed), or a new node before the equal keys.
    Entry& modelFindOrCreate(int key)
    {
        std::size_t i = 0;
        while (i < m_model.size() && m_model[i].key < key) {
            ++i;
        }
        if (!m_duplicates && i < m_model.size() && m_model[i].key == key) {
            m_model[i].removed = false;
            return m_model[i];
        }
        return *m_model.insert(m_model.begin() + static_cast<std::ptrdiff_t>(i), Entry{key, CString(), false});
    }

    void assign(int key, std::uint8_t value)
    {
        m_hash[key] = valueFor(value);
        modelFindOrCreate(key).value = valueFor(value);
    }

    void read(int key) { check(m_hash[key] == modelFindOrCreate(key).value); }

    void lookup(int key)
    {
        CString out = "untouched";
        const bool found = m_hash.Lookup(key, out);
        bool live = false;
        bool matches = false;
        for (const Entry& e : m_model) {
            if (e.key == key && !e.removed) {
                live = true;
                matches = matches || e.value == out;
            }
        }
        check(found == live);
        check(!found || matches);
        check(found || out == "untouched");
    }

    void removeAt(Bytes& in)
    {
        Array<int> positions;
        const int n = in.next() % 5;
        for (int k = 0; k < n; ++k) {
            positions.Add(static_cast<std::int8_t>(in.next()));
        }
        std::vector<Entry*> live = liveEntries();
        for (int k = 0; k < n; ++k) {
            const int p = positions[k];
            if (p >= 0 && p < static_cast<int>(live.size())) {
                live[static_cast<std::size_t>(p)]->removed = true;
            }
        }
        check(m_hash.RemoveAt(positions));
    }

    // A copy holds the live entries only; assigning it back drops the
    // removed ones from this container too.
    void copy(bool assignBack)
    {
        Container other(m_hash);
        verify(other);
        check(HashInspector<int, CString>::nodeCount(other) == other.GetCount());
        if (assignBack) {
            m_hash = other;
            dropRemoved();
        }
    }

    void selfAssign()
    {
        Container& self = m_hash;
        m_hash = self;
        dropRemoved();
    }

    void positional(int i, std::uint8_t value)
    {
        std::vector<Entry*> live = liveEntries();
        const bool inside = i >= 0 && i < static_cast<int>(live.size());
        check(m_hash.GetKeyAt(i) == (inside ? live[static_cast<std::size_t>(i)]->key : 0));
        CString& slot = m_hash.GetValueAt(i);
        check(slot == (inside ? live[static_cast<std::size_t>(i)]->value : CString()));
        slot = valueFor(value);
        if (inside) {
            live[static_cast<std::size_t>(i)]->value = valueFor(value);
        }
    }

    void lastKey()
    {
        int key = 12345;
        const bool found = m_hash.GetLastKey(key);
        check(found == !m_model.empty());
        check(found ? key == m_model.back().key : key == 12345);
    }

    std::vector<Entry*> liveEntries()
    {
        std::vector<Entry*> live;
        for (Entry& e : m_model) {
            if (!e.removed) {
                live.push_back(&e);
            }
        }
        return live;
    }

    void dropRemoved()
    {
        std::vector<Entry> kept;
        for (Entry& e : m_model) {
            if (!e.removed) {
                kept.push_back(e);
            }
        }
        m_model.swap(kept);
    }

    void verify()
    {
        verify(m_hash);
        check(HashInspector<int, CString>::nodeCount(m_hash) == static_cast<int>(m_model.size()));
    }

    void verify(Container& hash)
    {
        check(HashInspector<int, CString>::violation(hash, m_duplicates).empty());
        std::vector<Entry*> live = liveEntries();
        check(hash.GetCount() == static_cast<int>(live.size()));
        for (std::size_t i = 0; i < live.size(); ++i) {
            check(hash.GetKeyAt(static_cast<int>(i)) == live[i]->key);
            check(hash.GetValueAt(static_cast<int>(i)) == live[i]->value);
        }
    }

    bool m_duplicates;
    Container m_hash;
    std::vector<Entry> m_model;
};

template <class Container>
void run(Bytes& in, bool duplicates)
{
    Session<Container> session(duplicates);
    for (int n = 0; n < kMaxOperations && !in.empty(); ++n) {
        session.step(in);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    if (in.next() & 1) {
        run<MultiHash<int, CString>>(in, true);
    } else {
        run<Hash<int, CString>>(in, false);
    }
    return 0;
}
