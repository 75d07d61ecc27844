// SPDX-License-Identifier: MIT
#include "support/HeapWatermark.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

// glibc's allocator under its own names, which stay when malloc and its
// relatives are replaced.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

std::int64_t BlockBytes(void* block) noexcept {
    return static_cast<std::int64_t>(malloc_usable_size(block) + sizeof(std::size_t));
}

void Made(void* block) noexcept {
    if (!block)
        return;
    const std::int64_t live =
        g_live.fetch_add(BlockBytes(block), std::memory_order_relaxed) + BlockBytes(block);
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void Released(void* block) noexcept {
    if (block)
        g_live.fetch_sub(BlockBytes(block), std::memory_order_relaxed);
}

}  // namespace

namespace qvbench {

double HeapLiveBytes() noexcept {
    return static_cast<double>(g_live.load(std::memory_order_relaxed));
}

double HeapPeakBytes() noexcept {
    return static_cast<double>(g_peak.load(std::memory_order_relaxed));
}

void ResetHeapPeak() noexcept {
    g_peak.store(g_live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace qvbench

extern "C" {

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    Made(block);
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    Made(block);
    return block;
}

void* realloc(void* block, std::size_t size) {
    const std::int64_t before = block ? BlockBytes(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved || size == 0) {
        g_live.fetch_sub(before, std::memory_order_relaxed);
        Made(moved);
    }
    return moved;
}

void free(void* block) {
    Released(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* block = __libc_memalign(alignment, size);
    Made(block);
    return block;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** to, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *to = block;
    return 0;
}

void* valloc(std::size_t size) {
    return memalign(4096, size);
}

}  // extern "C"
