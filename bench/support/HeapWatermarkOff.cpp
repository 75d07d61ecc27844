// SPDX-License-Identifier: MIT
// The heap's high-water mark where it cannot be counted beneath malloc: a
// sanitizer's allocator replaces malloc itself.
#include "support/HeapWatermark.h"

namespace qvbench {

bool HeapWatermarkCounts() noexcept {
    return false;
}

double HeapLiveBytes() noexcept {
    return 0;
}

double HeapPeakBytes() noexcept {
    return 0;
}

void ResetHeapPeak() noexcept {}

}  // namespace qvbench
