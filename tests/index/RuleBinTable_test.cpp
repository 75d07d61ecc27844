// SPDX-License-Identifier: MIT
#include "index/RuleBinTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

bool IsPrime(std::uint64_t n) {
    if (n < 2)
        return false;
    // The bound must include d * d == n, or squares of primes such as 25 would pass as prime.
    for (std::uint64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

TEST(RuleBinTable, PrimesAreTheSmallestAboveTwoToTheFourPlusIThirds) {
    for (int i = 0; i < ruleindex::kBinCountPrimeCount; ++i) {
        SCOPED_TRACE(i);
        const double bound = std::pow(2.0, 4.0 + i / 3.0);
        // Floor plus one starts strictly above the bound even when it is whole: i = 3 gives 32, so
        // the search runs from 33 to 37.
        std::uint64_t p = static_cast<std::uint64_t>(std::floor(bound)) + 1;
        while (!IsPrime(p))
            ++p;
        EXPECT_EQ(ruleindex::kBinCountPrimes[i], p);
    }
    // This end mark is not below any 32-bit estimate, so a search for the first large enough prime
    // stops here at the latest.
    EXPECT_EQ(ruleindex::kBinCountPrimes[ruleindex::kBinCountPrimeCount], 0xFFFFFFFFu);
}

TEST(RuleBinTable, ThresholdsAreNineQuartersAndAQuarterOfTheBinCount) {
    struct Row {
        std::uint32_t bins, high, low;
    } rows[] = {
        {17, 38, 0},    {53, 119, 0},   {67, 150, 0},     {83, 186, 20},
        {103, 231, 25}, {163, 366, 40}, {521, 1172, 130}, {1627, 3660, 406},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bins);
        const ruleindex::BinThresholds t = ruleindex::ThresholdsFor(row.bins);
        EXPECT_EQ(t.high, row.high);
        EXPECT_EQ(t.low, row.low);
    }
    // Exact integer arithmetic agrees with the single-precision products
    // over this part of the table; a low threshold under 17 disables shrinking.
    for (int i = 0; ruleindex::kBinCountPrimes[i] <= 2642257u; ++i) {
        const std::uint32_t bins = ruleindex::kBinCountPrimes[i];
        SCOPED_TRACE(bins);
        const std::uint32_t low = bins / 4 < 17 ? 0 : bins / 4;
        EXPECT_EQ(ruleindex::ThresholdsFor(bins).high, 9ull * bins / 4);
        EXPECT_EQ(ruleindex::ThresholdsFor(bins).low, low);
    }
}

TEST(RuleBinTable, PickBinCountTakesTheFirstPrimeNotBelowFourThirdsOfTheCount) {
    struct Row {
        std::uint32_t entries, bins;
    } rows[] = {
        {0, 17},
        {13, 17},
        {14, 23},
        {39, 53},
        {120, 163},
        {366, 521},
        {9986949, 13316089},
        // Past the table the estimate itself is the bin count.
        {10000000, 13333333},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entries);
        EXPECT_EQ(ruleindex::PickBinCount(row.entries), row.bins);
    }
    // A step of 7 meets every remainder of the division by 3.
    for (std::uint32_t n = 0; n < 200000; n += 7) {
        const std::uint32_t estimate = static_cast<std::uint32_t>(4ull * n / 3);
        const std::uint32_t* p = ruleindex::kBinCountPrimes;
        while (*p < estimate)
            ++p;
        ASSERT_EQ(ruleindex::PickBinCount(n), *p) << n;
    }
}

}  // namespace
