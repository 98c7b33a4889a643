#pragma once

#include <cassert>
#include <memory>
#include <utility>

// A doubly linked list that only grows at its tail until it is emptied as a
// whole, with an index for constant-time positional access. Every append
// invalidates the index; the next GetAt rebuilds it.
template <class T>
class List {
public:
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
    void Add(const T& value) { link(new l_list(value)); }
    // Appends a default-constructed element; returns its index.
    int AddNew()
    {
        link(new l_list(T()));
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

    int GetCount() const { return m_count; }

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
    class l_list final {
    public:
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

    void link(l_list* node)
    {
        ++m_count;
        if (!m_tail) {
            m_head = node;
        } else {
            node->m_prev = m_tail;
            m_tail->m_next = node;
        }
        m_tail = node;
        m_indexValid = false;
    }

    void appendAll(const List& other)
    {
        for (const l_list* node = other.m_head; node; node = node->m_next) {
            Add(node->m_value);
        }
    }

    void rebuildIndex() const
    {
        m_index.reset(new l_list*[static_cast<size_t>(m_count)]);
        int i = 0;
        for (l_list* node = m_head; node; node = node->m_next) {
            m_index[i++] = node;
        }
        m_indexValid = true;
    }

    void freeNodes()
    {
        m_index.reset();
        l_list* node = m_head;
        while (node) {
            l_list* next = node->m_next;
            delete node;
            node = next;
        }
    }

    int m_count = 0;
    // The index is a cache: reading through a const list may rebuild it.
    mutable bool m_indexValid = false;
    l_list* m_head = nullptr;
    l_list* m_tail = nullptr;
    mutable std::unique_ptr<l_list*[]> m_index;
    mutable T m_spare{};
};
