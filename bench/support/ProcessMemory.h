// SPDX-License-Identifier: MIT
// The process's resident memory as Linux reports it in /proc/self, for
// benchmarks that measure what a load costs in memory.
#ifndef QVZJQD2YS_BENCH_PROCESS_MEMORY_H
#define QVZJQD2YS_BENCH_PROCESS_MEMORY_H

#include <string>

namespace qvbench {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), 0 if unknown.
double StatusBytes(const std::string& field);

// Resets the peak resident size (VmHWM) to the present resident size.
void ResetPeak();

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_PROCESS_MEMORY_H
