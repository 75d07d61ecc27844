// SPDX-License-Identifier: MIT
#include "index/RuleBinTable.h"

namespace ruleindex {

namespace {

// Truncates a non-negative single-precision value toward zero, saturating
// at the largest 32-bit value instead of overflowing.
std::uint32_t TruncateToUnsigned(float value) noexcept {
    // Converting a float of 2^32 or more to a 32-bit unsigned value is undefined in C++, so those
    // are caught first.
    if (value >= 4294967296.0f)
        return kBinCountEndMark;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// clang-format off
const std::uint32_t kBinCountPrimes[kBinCountPrimeCount + 1] = {
    17, 23, 29, 37, 41, 53,
    67, 83, 103, 131, 163, 211,
    257, 331, 409, 521, 647, 821,
    1031, 1291, 1627, 2053, 2591, 3251,
    4099, 5167, 6521, 8209, 10331, 13007,
    16411, 20663, 26017, 32771, 41299, 52021,
    65537, 82571, 104033, 131101, 165161, 208067,
    262147, 330287, 416147, 524309, 660563, 832291,
    1048583, 1321139, 1664543, 2097169, 2642257, 3329023,
    4194319, 5284493, 6658049, 8388617, 10568993, 13316089,
    kBinCountEndMark};
// clang-format on

std::uint32_t PickBinCount(std::uint32_t entryCount) noexcept {
    const float quotient = static_cast<float>(entryCount) / kOptimalLoad;
    const std::uint32_t estimate = TruncateToUnsigned(quotient);
    for (int i = 0; i < kBinCountPrimeCount; ++i) {
        // Equality is enough: 13 entries give 17.33, truncated to 17, and so 17 bins.
        if (kBinCountPrimes[i] >= estimate)
            return kBinCountPrimes[i];
    }
    return estimate;
}

BinThresholds ThresholdsFor(std::uint32_t binCount) noexcept {
    const float bins = static_cast<float>(binCount);
    const float high = kHighLoad * bins;
    const float low = kLowLoad * bins;
    BinThresholds thresholds{TruncateToUnsigned(high), TruncateToUnsigned(low)};
    // 17 bins give 38.25 and 4.25, truncated to 38 and 4, and the 4 becomes 0; 83 is the first
    // table size to keep its low threshold, 20.
    if (thresholds.low < kMinimumLowThreshold)
        thresholds.low = 0;
    return thresholds;
}

}  // namespace ruleindex
