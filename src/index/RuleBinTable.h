// SPDX-License-Identifier: MIT
// The sizing rules of RuleItemMap: its table of bin counts, the bin count it
// picks for a number of entries, and the thresholds that trigger a resize.
//
// These decide when a resize happens and to what size, and a resize reorders
// entries, so every value here is part of the index's observable iteration
// order. The arithmetic is single precision with truncation toward zero, as
// the index has always computed it. Constant data and pure functions; any
// thread.
#ifndef QVZJQD2YS_INDEX_RULE_BIN_TABLE_H
#define QVZJQD2YS_INDEX_RULE_BIN_TABLE_H

#include <cstdint>

namespace ruleindex {

// Entries per bin aimed at when a bin count is picked.
inline constexpr float kOptimalLoad = 0.75f;
// Factors of the bin count that give the low and the high threshold.
inline constexpr float kLowLoad = 0.25f;
inline constexpr float kHighLoad = 2.25f;

// Bin count of a new index.
inline constexpr std::uint32_t kInitialBinCount = 17;
// A low threshold below this disables shrinking.
inline constexpr std::uint32_t kMinimumLowThreshold = 17;

// Entry i is the smallest prime greater than 2^(4 + i/3); the last element is
// the end mark.
inline constexpr int kBinCountPrimeCount = 60;
extern const std::uint32_t kBinCountPrimes[kBinCountPrimeCount + 1];
inline constexpr std::uint32_t kBinCountEndMark = 0xFFFFFFFFu;

// The first table entry not smaller than entryCount / kOptimalLoad (divided
// in single precision, truncated); that estimate itself when the table ends
// first. 0..13 entries give 17, 14 give 23, 39 give 53, 120 give 163.
std::uint32_t PickBinCount(std::uint32_t entryCount) noexcept;

struct BinThresholds {
    // An insertion that brings the count above it grows the bins.
    std::uint32_t high;
    // A removal that brings the count below it shrinks the bins; 0 never does.
    std::uint32_t low;
};

// kHighLoad * binCount and kLowLoad * binCount, each formed in single
// precision and truncated; a low threshold below kMinimumLowThreshold is 0.
BinThresholds ThresholdsFor(std::uint32_t binCount) noexcept;

}  // namespace ruleindex

#endif  // QVZJQD2YS_INDEX_RULE_BIN_TABLE_H
