// SPDX-License-Identifier: MIT
// A hint to start loading memory that is about to be read. Walking a large
// index or reading its keys meets a million scattered blocks; asking for
// them a few steps ahead overlaps the waits instead of taking them one by
// one. Never changes what
// a program computes; a compiler without such a hint does nothing.
#ifndef QVZJQD2YS_INDEX_PREFETCH_H
#define QVZJQD2YS_INDEX_PREFETCH_H

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

inline void Prefetch(const void* address) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    (void)address;
#endif
}

#endif  // QVZJQD2YS_INDEX_PREFETCH_H
