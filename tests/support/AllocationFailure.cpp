// SPDX-License-Identifier: MIT
#include "support/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_failAt{0};  // 0: disarmed
std::atomic<bool> g_failed{false};
std::atomic<long> g_live{0};
std::atomic<std::size_t> g_bytes{0};

// True when this allocation is the one to fail.
bool ShouldFail() noexcept {
    // fetch_add returns the old count, hence the + 1: numbers start at 1.
    const long number = g_allocations.fetch_add(1, std::memory_order_relaxed) + 1;
    const long failAt = g_failAt.load(std::memory_order_relaxed);
    if (failAt != 0 && number == failAt) {
        g_failAt.store(0, std::memory_order_relaxed);
        g_failed.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

void* Allocate(std::size_t n) noexcept {
    if (ShouldFail())
        return nullptr;
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    // malloc(0) may return null, which callers would take for a failure.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p)
        g_live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

// As the standard operator new: on a failure, the new-handler (when there
// is one) is called and the allocation tried again.
void* AllocateOrThrow(std::size_t n) {
    for (;;) {
        if (void* p = Allocate(n))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void Free(void* p) noexcept {
    // Deleting null is legal and must not lower the live count.
    if (!p)
        return;
    g_live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace qvtest {

void FailAllocationNumber(long n) noexcept {
    g_failed.store(false, std::memory_order_relaxed);
    // With 40 allocations made so far and n = 3 the target is 43: numbers 41 and 42 succeed, 43
    // fails.
    g_failAt.store(g_allocations.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
}

// Leaves g_failed alone, so AllocationFailed still answers after disarming.
void StopFailingAllocations() noexcept {
    g_failAt.store(0, std::memory_order_relaxed);
}

bool AllocationFailed() noexcept {
    return g_failed.load(std::memory_order_relaxed);
}

long AllocationCount() noexcept {
    return g_allocations.load(std::memory_order_relaxed);
}

std::size_t AllocatedBytes() noexcept {
    return g_bytes.load(std::memory_order_relaxed);
}

long LiveAllocationCount() noexcept {
    return g_live.load(std::memory_order_relaxed);
}

void* CountedAllocate(std::size_t n) noexcept {
    return Allocate(n);
}

void CountedFree(void* p) noexcept {
    Free(p);
}

}  // namespace qvtest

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
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
