// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/Hash.h"

namespace kelvane {

// A Hash that accepts duplicate keys: operator[] always adds an entry, and
// in ascending order equal keys appear newest first.
template <class K, class V>
class MultiHash : public Hash<K, V> {
public:
    // An empty map; a copy holds the same entries, repeated keys included.
    MultiHash() = default;
    MultiHash(const MultiHash& other) : Hash<K, V>() { this->copyFrom(other, true); }
    MultiHash& operator=(const MultiHash& other)
    {
        if (this == &other) {
            MultiHash compacted(other);
            this->takeTreeOf(compacted);
        } else {
            this->RemoveAll();
            this->copyFrom(other, true);
        }
        return *this;
    }

protected:
    using typename Hash<K, V>::h_tree;

    // Walks with the same splits as Hash::find but never stops at an equal
    // key, so it always ends with the path to a new leaf and returns null.
    h_tree* find(const K& key) override
    {
        this->clearPath();
        h_tree* x = this->m_root;
        while (x) {
            this->descendInto(x);
            x = x->m_key < key ? x->m_right : x->m_left;
        }
        return nullptr;
    }

    // Links the new node right of a smaller parent key, else left.
    h_tree* insert(const K& key) override
    {
        h_tree* node = this->newNode(key);
        if (!this->m_root) {
            this->m_root = node;
            return node;
        }
        if (this->m_parent->m_key < key) {
            this->m_parent->m_right = node;
        } else {
            this->m_parent->m_left = node;
        }
        this->colourNewLeaf(node);
        return node;
    }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MultiHash;
#endif
