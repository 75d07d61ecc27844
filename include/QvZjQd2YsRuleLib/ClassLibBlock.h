// SPDX-License-Identifier: MIT
/// @file
/// Heap blocks of the class library types that cross the host boundary.
///
/// A text buffer or an array block may be allocated in one module (the rule
/// library) and released in another (the host), and the two may use different
/// C runtimes. Every block therefore records the function that frees it, taken
/// in the module that allocated it: the block always goes back to the heap it
/// came from. The functions are inline and, in the shared library, hidden, so
/// each module's copy refers to that module's own heap.
#ifndef QVZJQD2YS_CLASSLIB_BLOCK_H
#define QVZJQD2YS_CLASSLIB_BLOCK_H

#include <cstddef>
#include <new>

/// The heap blocks of the class library types (CString, CSimpleArray).
namespace classlib {

/// The function that frees a block, recorded in the block by the module that
/// allocated it.
using FreeBlockFn = void (*)(void*) noexcept;

/// Allocates a block from this module's heap; never throws.
/// @param n the size of the block in bytes.
/// @return the block, or null when the heap cannot supply n bytes.
inline void* AllocBlock(std::size_t n) noexcept {
    return ::operator new(n, std::nothrow);
}

/// Frees a block of AllocBlock in this module's heap.
/// @param block a block this module's AllocBlock returned, or null.
inline void FreeBlock(void* block) noexcept {
    ::operator delete(block);
}

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_BLOCK_H
