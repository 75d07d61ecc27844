// SPDX-License-Identifier: MIT
// Fault injection for out-of-memory paths, and allocation counts.
//
// The test binaries replace the global operator new (every form), which the
// class library and all of the system's code allocate through. When armed,
// the allocation that brings the count of allocations since arming to n
// fails: the throwing forms raise std::bad_alloc, the nothrow forms return
// null. Every later allocation succeeds again.
#ifndef QVZJQD2YS_TESTS_ALLOCATION_FAILURE_H
#define QVZJQD2YS_TESTS_ALLOCATION_FAILURE_H

#include <cstddef>

namespace qvtest {

// Fails the n-th allocation from now (n >= 1).
void FailAllocationNumber(long n) noexcept;
void StopFailingAllocations() noexcept;
// Whether the armed failure has happened.
bool AllocationFailed() noexcept;
// Number of allocations since the process started.
long AllocationCount() noexcept;
// Bytes requested from operator new since the process started (never
// decreases); benchmarks report the memory a container takes with it.
std::size_t AllocatedBytes() noexcept;
// Number of blocks allocated through operator new and not yet deleted. A
// test that compares it before and after an operation catches leaks of
// anything the operation allocated.
long LiveAllocationCount() noexcept;

// The allocation behind operator new, counted and failed alike, for
// libraries that take allocation functions of their own: null where
// operator new would raise std::bad_alloc. CountedFree releases its blocks.
void* CountedAllocate(std::size_t n) noexcept;
void CountedFree(void* p) noexcept;

// Arms on construction, disarms on destruction.
class ScopedAllocationFailure {
  public:
    explicit ScopedAllocationFailure(long n) noexcept { FailAllocationNumber(n); }
    ~ScopedAllocationFailure() { StopFailingAllocations(); }
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_ALLOCATION_FAILURE_H
