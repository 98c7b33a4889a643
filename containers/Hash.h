// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <memory>
#include <utility>

#include "containers/Array.h"

namespace kelvane {

// An ordered map: a red-black search tree with single-pass top-down
// insertion (Guibas and Sedgewick), lazy removal and a position index for
// walking the entries in ascending key order by number.
//
// Invalidation: an insertion, a removal, RemoveAll and the revival of a
// removed entry invalidate the position index; the next GetKeyAt or
// GetValueAt rebuilds it. Removal only marks an entry: its key and value stay
// in the tree until RemoveAll, destruction or self-assignment, and
// operator[] on its key brings it back with its old value. Values never
// move: a reference or pointer to one stays valid across insertions,
// removals and rebalancing until RemoveAll, destruction or assignment to
// the map (the ring walk keeps pointers into its store on this).
template <class K, class V>
class Hash {
public:
    // An empty map; a copy holds the same keys and values.
    Hash() = default;
    Hash(const Hash& other) { copyFrom(other); }
    Hash& operator=(const Hash& other)
    {
        if (this == &other) {
            Hash compacted(other);
            takeTreeOf(compacted);
        } else {
            RemoveAll();
            copyFrom(other);
        }
        return *this;
    }
    virtual ~Hash() { RemoveAll(); }

    // Number of live (not removed) entries.
    int GetCount() const { return m_count; }

    // Find-or-create: the value for key. A removed entry is revived with its
    // old value; a new key gets a default value.
    V& operator[](const K& key)
    {
        h_tree* node = find(key);
        if (!node) {
            return insert(key)->m_value;
        }
        if (node->m_removed) {
            node->m_removed = false;
            ++m_count;
            m_positionsValid = false;
        }
        return node->m_value;
    }

    // Read-only search: out = the value of a live entry for key and true, or
    // false with out untouched. In a MultiHash any live entry under the key
    // counts, however many equal ones are removed.
    bool Lookup(const K& key, V& out) const
    {
        const h_tree* node = findLive(m_root, key);
        if (!node) {
            return false;
        }
        out = node->m_value;
        return true;
    }

    // The greatest key in the tree, removed or not; false when it is empty.
    bool GetLastKey(K& out) const
    {
        if (!m_root) {
            return false;
        }
        const h_tree* node = m_root;
        while (node->m_right) {
            node = node->m_right;
        }
        out = node->m_key;
        return true;
    }

    // Key and value of the live entry at position i in ascending key order.
    // Outside 0 .. count - 1: a default key, and a spare default value.
    K GetKeyAt(int i)
    {
        h_tree* node = nodeAt(i);
        return node ? node->m_key : K();
    }
    V& GetValueAt(int i)
    {
        h_tree* node = nodeAt(i);
        if (node) {
            return node->m_value;
        }
        if (!m_spareValue) {
            m_spareValue.reset(new V());
        }
        *m_spareValue = V();
        return *m_spareValue;
    }

    // Marks the entries at the given positions (in the order before the call)
    // removed; duplicates and positions out of range are ignored.
    bool RemoveAt(const Array<int>& positions)
    {
        if (!m_positionsValid) {
            rebuildPositions(1);
        }
        const int liveBefore = m_count;
        for (int k = 0; k < positions.GetSize(); ++k) {
            const int p = positions[k];
            if (p >= 0 && p < liveBefore && p < m_positionCount && !m_positions[p]->m_removed) {
                m_positions[p]->m_removed = true;
                --m_count;
            }
        }
        m_positionsValid = false;
        return true;
    }

    // Frees every entry and the position index.
    void RemoveAll()
    {
        delete m_root;
        m_root = nullptr;
        m_positions.reset();
        m_count = 0;
        m_positionCount = 0;
        m_positionsValid = false;
        m_positionOrder = 1;
        m_greatGrandparent = nullptr;
        m_grandparent = nullptr;
        m_parent = nullptr;
    }

protected:
    // A node of the tree, which owns its subtrees: the entry, its removal
    // mark and its colour.
    class h_tree final {
    public:
        // A black leaf of key with a default value.
        explicit h_tree(const K& key) : m_key(key) {}
        // Recursion depth is the tree's height, logarithmic in its size.
        ~h_tree()
        {
            delete m_left;
            delete m_right;
        }
        h_tree(const h_tree&) = delete;
        h_tree& operator=(const h_tree&) = delete;

        // Back to a black leaf without children, live, with a default value.
        virtual void reset()
        {
            m_left = nullptr;
            m_right = nullptr;
            m_removed = false;
            m_red = false;
            m_value = V();
        }

        // Removed mark, colour, entry and children (owned).
        bool m_removed = false;
        bool m_red = false;
        K m_key;
        V m_value{};
        h_tree* m_left = nullptr;
        h_tree* m_right = nullptr;
    };

    // Called with every new node before it is linked into the tree.
    virtual void onNewNode(h_tree*) {}

    // Creates and links the node for key; only right after find(key) failed.
    virtual h_tree* insert(const K& key)
    {
        h_tree* node = newNode(key);
        if (!m_root) {
            m_root = node;
            return node;
        }
        if (key < m_parent->m_key) {
            m_parent->m_left = node;
        } else {
            m_parent->m_right = node;
        }
        colourNewLeaf(node);
        return node;
    }

    // Top-down search that splits full nodes on the way down and records the
    // last three nodes of the path. Returns the node of key, removed or not.
    virtual h_tree* find(const K& key)
    {
        clearPath();
        h_tree* x = m_root;
        while (x) {
            descendInto(x);
            if (!(key < x->m_key) && !(x->m_key < key)) {
                return x;
            }
            x = key < x->m_key ? x->m_left : x->m_right;
        }
        return nullptr;
    }

    // Forgets the recorded path, before a walk from the root.
    void clearPath()
    {
        m_greatGrandparent = nullptr;
        m_grandparent = nullptr;
        m_parent = nullptr;
    }

    // One step of the walk: split x when both its children are red, then
    // append x to the recorded path.
    void descendInto(h_tree* x)
    {
        if (x->m_left && x->m_right && x->m_left->m_red && x->m_right->m_red) {
            split(x);
        }
        m_greatGrandparent = m_grandparent;
        m_grandparent = m_parent;
        m_parent = x;
    }

    // A live node of key in the subtree of x, or null. Equal keys occur only
    // in a MultiHash, where rotations leave them on both sides of one
    // another, so a removed one sends the search down both of its subtrees.
    // The recursion is bounded by the tree's height.
    static const h_tree* findLive(const h_tree* x, const K& key)
    {
        while (x) {
            prefetchChildren(x);
            if (key < x->m_key) {
                x = x->m_left;
            } else if (x->m_key < key) {
                x = x->m_right;
            } else if (!x->m_removed) {
                return x;
            } else if (const h_tree* left = findLive(x->m_left, key)) {
                return left;
            } else {
                x = x->m_right;
            }
        }
        return nullptr;
    }

    // Starts loading both children while x is compared, so the read-only
    // descent overlaps the wait for the next level with this one's work.
    static void prefetchChildren(const h_tree* x)
    {
#if defined(__GNUC__)
        __builtin_prefetch(x->m_left);
        __builtin_prefetch(x->m_right);
#else
        (void)x;
#endif
    }

    // A new live node of key, counted and handed to onNewNode; not linked.
    h_tree* newNode(const K& key)
    {
        h_tree* node = new h_tree(key);
        onNewNode(node);
        ++m_count;
        m_positionsValid = false;
        return node;
    }

    // Makes a freshly linked leaf red and repairs a red parent.
    void colourNewLeaf(h_tree* node)
    {
        node->m_red = true;
        if (m_parent->m_red) {
            repair(node);
        }
    }

    // Copies the other's live entries; removed ones stay behind. Ascending key
    // order, or descending, which keeps equal keys of a MultiHash in order.
    void copyFrom(const Hash& other, bool descending = false)
    {
        std::unique_ptr<h_tree*[]> live(other.m_count > 0 ? new h_tree*[static_cast<size_t>(other.m_count)] : nullptr);
        int n = 0;
        collect(other.m_root, !descending, live.get(), n, other.m_count);
        for (int i = 0; i < n; ++i) {
            (*this)[live[i]->m_key] = live[i]->m_value;
        }
    }

    // Drops this tree and takes over the other's tree and count.
    void takeTreeOf(Hash& other)
    {
        RemoveAll();
        std::swap(m_root, other.m_root);
        std::swap(m_count, other.m_count);
    }

private:
    void split(h_tree* x)
    {
        x->m_left->m_red = false;
        x->m_right->m_red = false;
        if (!m_parent) {
            return;
        }
        x->m_red = true;
        if (m_parent->m_red) {
            repair(x);
        }
    }

    // x and its parent are red: rotate the grandparent (once or twice) so that
    // a black node takes its place with two red children.
    void repair(h_tree* x)
    {
        h_tree* p = m_parent;
        h_tree* g = m_grandparent;
        if (!g) {
            return;
        }
        if (g->m_right == p) {
            if (p->m_left == x) {
                rotateRight(g->m_right);
            }
            rotateLeft(linkTo(g));
        } else if (g->m_left == p) {
            if (p->m_right == x) {
                rotateLeft(g->m_left);
            }
            rotateRight(linkTo(g));
        }
    }

    // The pointer that holds g: a child link of the great-grandparent, or the root.
    h_tree*& linkTo(h_tree* g)
    {
        h_tree* gg = m_greatGrandparent;
        if (gg && gg->m_right == g) {
            return gg->m_right;
        }
        if (gg && gg->m_left == g) {
            return gg->m_left;
        }
        return m_root;
    }

    static void rotateLeft(h_tree*& link)
    {
        h_tree* n = link;
        h_tree* c = n->m_right;
        if (!c) {
            return;
        }
        link = c;
        n->m_right = c->m_left;
        c->m_left = n;
        std::swap(n->m_red, c->m_red);
    }

    static void rotateRight(h_tree*& link)
    {
        h_tree* n = link;
        h_tree* c = n->m_left;
        if (!c) {
            return;
        }
        link = c;
        n->m_left = c->m_right;
        c->m_right = n;
        std::swap(n->m_red, c->m_red);
    }

    h_tree* nodeAt(int i)
    {
        if (!m_positionsValid) {
            rebuildPositions(1);
        }
        return i >= 0 && i < m_positionCount ? m_positions[i] : nullptr;
    }

    // Lists the live nodes in key order: ascending for order 1, else descending.
    void rebuildPositions(int order)
    {
        m_positions.reset(m_count > 0 ? new h_tree*[static_cast<size_t>(m_count)] : nullptr);
        m_positionCount = 0;
        collect(m_root, order == 1, m_positions.get(), m_positionCount, m_count);
        m_positionOrder = order;
        m_positionsValid = true;
    }

    static void collect(h_tree* node, bool ascending, h_tree** out, int& n, int capacity)
    {
        if (!node) {
            return;
        }
        collect(ascending ? node->m_left : node->m_right, ascending, out, n, capacity);
        if (!node->m_removed && n < capacity) {
            out[n++] = node;
        }
        collect(ascending ? node->m_right : node->m_left, ascending, out, n, capacity);
    }

    int m_count = 0;
    int m_positionCount = 0;
    bool m_positionsValid = false;
    int m_positionOrder = 1;

protected:
    // The tree; null when empty.
    h_tree* m_root = nullptr;
    // The last three nodes of the most recent find's path, m_parent last.
    h_tree* m_greatGrandparent = nullptr;
    h_tree* m_grandparent = nullptr;
    h_tree* m_parent = nullptr;

private:
    std::unique_ptr<h_tree*[]> m_positions;
    std::unique_ptr<V> m_spareValue;

    template <class, class>
    friend class HashInspector;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::Hash;
#endif
