/*
 * The operator new overloads here share one malloc-backed helper that adds to two process-wide
 * totals, and the operator delete overloads hand the block straight to free. Deletes leave the
 * totals alone, so a caller measures a stretch of code by subtracting two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_bytes{0};
std::atomic<std::size_t> g_blocks{0};

void* Allocate(std::size_t n) noexcept {
    // Counted before malloc runs, so a failed request counts too; a request for 0 bytes adds 0
    // bytes and 1 block.
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    g_blocks.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which AllocateOrThrow would report as bad_alloc.
    return std::malloc(n == 0 ? 1 : n);
}

void* AllocateOrThrow(std::size_t n) {
    void* p = Allocate(n);
    if (!p)
        throw std::bad_alloc();
    return p;
}

}  // namespace

namespace qvbench {

std::size_t AllocatedBytes() noexcept {
    return g_bytes.load(std::memory_order_relaxed);
}

std::size_t AllocatedBlocks() noexcept {
    return g_blocks.load(std::memory_order_relaxed);
}

}  // namespace qvbench

void* operator new(std::size_t n) {
    return AllocateOrThrow(n);
}
void* operator new[](std::size_t n) {
    return AllocateOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
