// SPDX-License-Identifier: MIT
// CSimpleArray<T>: the growable array of the rule library's interfaces.
//
// Value semantics: copying an array copies its elements. Add reports a block
// that cannot grow by returning false and leaves the array as it was; copying
// a whole array raises std::bad_alloc instead, since a copy cannot be short.
// The storage block records the function that frees it (ClassLibBlock.h), so
// an array filled by the library may be emptied or destroyed by the host.
//
// T must be nothrow-movable: growing moves the elements into the new block.
// Not thread-safe; one array is used by one thread at a time.
#ifndef QVZJQD2YS_CSIMPLEARRAY_H
#define QVZJQD2YS_CSIMPLEARRAY_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "ClassLibBlock.h"

template <class T>
class CSimpleArray {
    static_assert(std::is_nothrow_move_constructible<T>::value,
                  "CSimpleArray elements must be nothrow-movable");

  public:
    CSimpleArray() noexcept = default;
    CSimpleArray(const CSimpleArray& other) {
        if (other.m_size == 0)
            return;
        if (!Reserve(other.m_size))
            throw std::bad_alloc();
        for (int i = 0; i < other.m_size; ++i) {
            new (m_data + i) T(other.m_data[i]);
            ++m_size;
        }
    }
    CSimpleArray(CSimpleArray&& other) noexcept { Swap(other); }
    ~CSimpleArray() { RemoveAll(); }

    CSimpleArray& operator=(const CSimpleArray& other) {
        if (this != &other) {
            CSimpleArray copy(other);
            Swap(copy);
        }
        return *this;
    }
    CSimpleArray& operator=(CSimpleArray&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            Swap(other);
        }
        return *this;
    }

    int GetSize() const noexcept { return m_size; }

    // Appends a copy of value; value may be an element of this array. Returns
    // false, with the array unchanged, when the storage cannot grow.
    bool Add(const T& value) {
        if (m_size < m_capacity) {
            new (m_data + m_size) T(value);
            ++m_size;
            return true;
        }
        if (m_capacity > INT_MAX / 2)
            return false;
        const int capacity = m_capacity == 0 ? 4 : m_capacity * 2;
        if (static_cast<std::size_t>(capacity) > SIZE_MAX / sizeof(T))
            return false;
        T* grown =
            static_cast<T*>(classlib::AllocBlock(sizeof(T) * static_cast<std::size_t>(capacity)));
        if (!grown)
            return false;
        BlockGuard guard{grown};  // frees the new block if copying value throws
        new (grown + m_size) T(value);
        guard.block = nullptr;
        Adopt(grown, capacity);
        ++m_size;
        return true;
    }

    // Removes the element at index, keeping the order of the others. Returns
    // false when index lies outside [0, GetSize()).
    bool RemoveAt(int index) noexcept {
        if (index < 0 || index >= m_size)
            return false;
        for (int i = index; i + 1 < m_size; ++i)
            m_data[i] = std::move(m_data[i + 1]);
        --m_size;
        m_data[m_size].~T();
        return true;
    }

    // Destroys every element and frees the storage.
    void RemoveAll() noexcept {
        for (int i = m_size; i > 0; --i)
            m_data[i - 1].~T();
        if (m_data)
            m_free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
        m_free = nullptr;
    }

    // Position of the first element equal to value, or -1.
    int Find(const T& value) const {
        for (int i = 0; i < m_size; ++i) {
            if (m_data[i] == value)
                return i;
        }
        return -1;
    }

    // index must lie in [0, GetSize()).
    T& operator[](int index) noexcept { return m_data[index]; }
    const T& operator[](int index) const noexcept { return m_data[index]; }
    T* GetData() noexcept { return m_data; }
    const T* GetData() const noexcept { return m_data; }

  private:
    struct BlockGuard {
        void* block;
        ~BlockGuard() {
            if (block)
                classlib::FreeBlock(block);
        }
    };

    bool Reserve(int capacity) {
        if (static_cast<std::size_t>(capacity) > SIZE_MAX / sizeof(T))
            return false;
        T* block =
            static_cast<T*>(classlib::AllocBlock(sizeof(T) * static_cast<std::size_t>(capacity)));
        if (!block)
            return false;
        Adopt(block, capacity);
        return true;
    }
    // Moves the elements into block (capacity elements) and frees the old one.
    void Adopt(T* block, int capacity) noexcept {
        for (int i = 0; i < m_size; ++i) {
            new (block + i) T(std::move(m_data[i]));
            m_data[i].~T();
        }
        if (m_data)
            m_free(m_data);
        m_data = block;
        m_capacity = capacity;
        m_free = &classlib::FreeBlock;
    }
    void Swap(CSimpleArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_free, other.m_free);
    }

    T* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    classlib::FreeBlockFn m_free = nullptr;
};

#endif  // QVZJQD2YS_CSIMPLEARRAY_H
