// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

#include "containers/Array.h"
#include "containers/Hash.h"

namespace kelvane {

// Reads the inner state of an Array: its capacity and every slot, including
// the empty ones past the count.
template <class T>
class ArrayInspector {
public:
    static int capacity(const Array<T>& a) { return a.m_capacity; }
    static const T& slot(const Array<T>& a, int i) { return a.m_data[i]; }
};

// Checks the red-black invariants of a Hash or MultiHash tree and reads
// what positional access cannot: removed nodes and the raw search.
template <class K, class V>
class HashInspector {
public:
    // The first violated invariant, or the empty string for a sound tree:
    // a black root, no red node with a red child, the same number of black
    // nodes on every path, and keys in order (strictly, unless duplicates
    // are allowed).
    static std::string violation(const Hash<K, V>& h, bool duplicates)
    {
        if (h.m_root && h.m_root->m_red) {
            return "red root";
        }
        std::string problem;
        std::vector<const Node*> inOrder;
        blackHeight(h.m_root, problem, inOrder);
        for (size_t i = 1; problem.empty() && i < inOrder.size(); ++i) {
            const K& a = inOrder[i - 1]->m_key;
            const K& b = inOrder[i]->m_key;
            if (b < a || (!duplicates && !(a < b))) {
                problem = "keys out of order at in-order position " + std::to_string(i);
            }
        }
        return problem;
    }

    // Nodes in the tree, removed ones included.
    static int nodeCount(const Hash<K, V>& h)
    {
        std::string ignored;
        std::vector<const Node*> nodes;
        blackHeight(h.m_root, ignored, nodes);
        return static_cast<int>(nodes.size());
    }

    // The top-down search, which also finds removed nodes.
    static bool findsNode(Hash<K, V>& h, const K& key) { return h.find(key) != nullptr; }

private:
    using Node = typename Hash<K, V>::h_tree;

    static int blackHeight(const Node* n, std::string& problem, std::vector<const Node*>& inOrder)
    {
        if (!n) {
            return 1;
        }
        if (n->m_red && ((n->m_left && n->m_left->m_red) || (n->m_right && n->m_right->m_red))) {
            problem = "red node with a red child";
        }
        const int left = blackHeight(n->m_left, problem, inOrder);
        inOrder.push_back(n);
        const int right = blackHeight(n->m_right, problem, inOrder);
        if (left != right && problem.empty()) {
            problem = "unequal black heights";
        }
        return left + (n->m_red ? 0 : 1);
    }
};

}  // namespace kelvane

using kelvane::ArrayInspector;
using kelvane::HashInspector;
