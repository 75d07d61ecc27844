// Counts the bytes allocated through the global operator new in a benchmark
// executable, so a benchmark can report the memory a container takes.
//
// Linking AllocationCounter.cpp replaces every form of the global operator
// new and delete in that executable; counting is relaxed-atomic and adds a
// few cycles per allocation, the same for every container measured.
#ifndef QVZJQD2YS_BENCH_ALLOCATION_COUNTER_H
#define QVZJQD2YS_BENCH_ALLOCATION_COUNTER_H

#include <cstddef>

namespace qvbench {

// Bytes and blocks requested since the process started (never decreases).
std::size_t AllocatedBytes() noexcept;
std::size_t AllocatedBlocks() noexcept;

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_ALLOCATION_COUNTER_H
