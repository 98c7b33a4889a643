// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace kelvane {

// A doubly linked list that only grows at its tail until it is emptied as a
// whole, with an index for constant-time positional access. An append
// invalidates the index unless Reserve made room for it there; the next
// GetAt rebuilds an invalid index. Nodes are carved from blocks that double
// in size, so n appends cost about log2(n) allocations (one after Reserve);
// RemoveAll frees the blocks with the nodes, Clear keeps the newest block.
template <class T>
class List {
public:
    // An empty list; a copy holds the same elements in the same order.
    List() = default;
    List(const List& other) { appendAll(other); }
    List& operator=(const List& other)
    {
        if (this != &other) {
            RemoveAll();
            appendAll(other);
        }
        return *this;
    }
    ~List() { freeNodes(); }

    // Appends a copy of value made with T's copy constructor.
    void Add(const T& value) { link(new (freeSlot()) l_list(value)); }
    // Appends a default-constructed element; returns its index.
    int AddNew()
    {
        link(new (freeSlot()) l_list());
        return m_count - 1;
    }

    // Element i (0-based, head first). Callers keep 0 <= i < count; an index
    // outside the list yields a spare element instead of foreign memory.
    T& GetAt(int i) { return const_cast<T&>(std::as_const(*this).GetAt(i)); }
    const T& GetAt(int i) const
    {
        assert(i >= 0 && i < m_count && "List::GetAt index out of range");
        if (i < 0 || i >= m_count) {
            m_spare = T();
            return m_spare;
        }
        if (!m_indexValid) {
            rebuildIndex();
        }
        return m_index[i]->m_value;
    }

    // The number of elements.
    int GetCount() const { return m_count; }

    // Head-to-tail iteration, for range-based for: a step follows a link,
    // with no index to look up or validate. Appends keep iterators valid;
    // Clear and RemoveAll end them.
    template <class Value, class Node>
    class Iterator {
    public:
        // At node; null is the end.
        explicit Iterator(Node* node) : m_node(node) {}
        // The element; the end has none.
        Value& operator*() const { return m_node->m_value; }
        Value* operator->() const { return &m_node->m_value; }
        // On to the next element towards the tail.
        Iterator& operator++()
        {
            m_node = m_node->m_next;
            return *this;
        }
        // Equal when at the same element, or both at the end.
        bool operator!=(const Iterator& other) const { return m_node != other.m_node; }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        Node* m_node;
    };

    // Makes room for count more appends: their nodes in one block (at most
    // kLargestBlockNodes) and their places in the index, so those appends
    // allocate nothing and keep the index valid.
    void Reserve(int count)
    {
        if (count <= 0) {
            return;
        }
        if (!m_indexValid || m_indexCapacity - m_count < count) {
            growIndex(m_count + count);
        }
        const int nodes = std::min(count, kLargestBlockNodes);
        if (!m_block || m_block->capacity - m_block->used < nodes) {
            addBlock(std::max(nodes, m_block ? std::min(2 * m_block->capacity, kLargestBlockNodes) : kFirstBlockNodes));
        }
    }

    // Destroys every element but keeps the memory of the newest node block
    // and of the index for the appends that follow, so a list refilled
    // again and again allocates nothing once it has grown.
    void Clear()
    {
        destroyNodes();
        if (m_block) {
            for (Block* block = m_block->previous; block;) {
                Block* previous = block->previous;
                ::operator delete(block);
                block = previous;
            }
            *m_block = Block{nullptr, m_block->capacity, 0};
        }
        m_count = 0;
        m_head = nullptr;
        m_tail = nullptr;
        // An empty index is a valid one, and appends fill its room.
        m_indexValid = m_index != nullptr;
    }

    // Iterators from the head and past the tail (see Iterator).
    auto begin() { return Iterator<T, l_list>(m_head); }
    auto end() { return Iterator<T, l_list>(nullptr); }
    auto begin() const { return Iterator<const T, const l_list>(m_head); }
    auto end() const { return Iterator<const T, const l_list>(nullptr); }

    // Frees the index and every node.
    void RemoveAll()
    {
        freeNodes();
        m_count = 0;
        m_indexValid = false;
        m_head = nullptr;
        m_tail = nullptr;
    }

private:
    static constexpr int kFirstBlockNodes = 8;
    static constexpr int kLargestBlockNodes = 1024;

    class l_list final {
    public:
        l_list() : m_value() {}
        explicit l_list(const T& value) : m_value(value) {}
        virtual void reset()
        {
            m_next = nullptr;
            m_prev = nullptr;
        }

        T m_value;
        l_list* m_next = nullptr;
        l_list* m_prev = nullptr;
    };

    // Node memory: a header, then room for capacity nodes.
    struct Block {
        Block* previous;
        int capacity;
        int used;
    };
    static constexpr size_t kNodesOffset = (sizeof(Block) + alignof(l_list) - 1) / alignof(l_list) * alignof(l_list);
    static_assert(alignof(l_list) <= alignof(std::max_align_t), "nodes need no more than the usual alignment");

    // Room for one more node; the node counts as used once it is built, so
    // a copy that throws leaves the list as it was.
    void* freeSlot()
    {
        if (!m_block || m_block->used == m_block->capacity) {
            addBlock(m_block ? std::min(2 * m_block->capacity, kLargestBlockNodes) : kFirstBlockNodes);
        }
        return reinterpret_cast<char*>(m_block) + kNodesOffset + sizeof(l_list) * static_cast<size_t>(m_block->used);
    }

    void addBlock(int capacity)
    {
        const size_t bytes = kNodesOffset + sizeof(l_list) * static_cast<size_t>(capacity);
        Block* block = static_cast<Block*>(::operator new(bytes));
        *block = Block{m_block, capacity, 0};
        m_block = block;
    }

    void link(l_list* node)
    {
        ++m_block->used;
        ++m_count;
        if (!m_tail) {
            m_head = node;
        } else {
            node->m_prev = m_tail;
            m_tail->m_next = node;
        }
        m_tail = node;
        if (m_indexValid && m_count <= m_indexCapacity) {
            m_index[m_count - 1] = node;
        } else {
            m_indexValid = false;
        }
    }

    void appendAll(const List& other)
    {
        for (const l_list* node = other.m_head; node; node = node->m_next) {
            Add(node->m_value);
        }
    }

    void rebuildIndex() const { growIndex(m_count); }

    // A valid index with room for capacity elements (at least the count).
    void growIndex(int capacity) const
    {
        m_index.reset(new l_list*[static_cast<size_t>(std::max(capacity, m_count))]);
        m_indexCapacity = std::max(capacity, m_count);
        int i = 0;
        for (l_list* node = m_head; node; node = node->m_next) {
            m_index[i++] = node;
        }
        m_indexValid = true;
    }

    void destroyNodes()
    {
        l_list* node = m_head;
        while (node) {
            l_list* next = node->m_next;
            node->~l_list();
            node = next;
        }
    }

    void freeNodes()
    {
        m_index.reset();
        m_indexCapacity = 0;
        destroyNodes();
        while (m_block) {
            Block* previous = m_block->previous;
            ::operator delete(m_block);
            m_block = previous;
        }
    }

    int m_count = 0;
    // The index is a cache: reading through a const list may rebuild it.
    mutable bool m_indexValid = false;
    l_list* m_head = nullptr;
    l_list* m_tail = nullptr;
    // The block new nodes are carved from; it links to the ones before it.
    Block* m_block = nullptr;
    mutable std::unique_ptr<l_list*[]> m_index;
    mutable int m_indexCapacity = 0;
    mutable T m_spare{};
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::List;
#endif
