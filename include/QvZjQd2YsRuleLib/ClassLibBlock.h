// SPDX-License-Identifier: MIT
// Heap blocks of the class library types that cross the host boundary.
//
// A text buffer or an array block may be allocated in one module (the rule
// library) and released in another (the host), and the two may use different
// C runtimes. Every block therefore records the function that frees it, taken
// in the module that allocated it: the block always goes back to the heap it
// came from. The functions are inline and, in the shared library, hidden, so
// each module's copy refers to that module's own heap.
#ifndef QVZJQD2YS_CLASSLIB_BLOCK_H
#define QVZJQD2YS_CLASSLIB_BLOCK_H

#include <cstddef>
#include <new>

namespace classlib {

using FreeBlockFn = void (*)(void*) noexcept;

// Returns null when the heap cannot supply n bytes; never throws.
inline void* AllocBlock(std::size_t n) noexcept {
    return ::operator new(n, std::nothrow);
}

inline void FreeBlock(void* block) noexcept {
    ::operator delete(block);
}

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_BLOCK_H
