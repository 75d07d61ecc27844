// SPDX-License-Identifier: MIT
#include "index/RuleEntryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Slots from several blocks must be aligned, distinct and not overlap: each
// is filled with its own byte pattern and checked after all are handed out.
TEST(RuleEntryPool, SlotsAcrossBlocksAreAlignedAndDisjoint) {
    constexpr std::size_t kSize = 24;
    RuleEntryPool pool(kSize, 8);
    std::vector<unsigned char*> slots;
    for (int i = 0; i < 10000; ++i) {
        auto* slot = static_cast<unsigned char*>(pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % 8, 0u);
        std::memset(slot, i & 0xFF, kSize);
        slots.push_back(slot);
    }
    EXPECT_GT(pool.BlockCount(), 1u);
    for (int i = 0; i < 10000; ++i) {
        for (std::size_t b = 0; b < kSize; ++b)
            ASSERT_EQ(slots[static_cast<std::size_t>(i)][b], i & 0xFF) << i;
    }
}

// Teardown relies on this order to release entries front to back: every
// slot handed out is visited once, in the order Allocate gave it, across
// blocks, and the pool then starts over.
TEST(RuleEntryPool, ReleaseAllVisitsSlotsInTheOrderTheyWereHandedOut) {
    RuleEntryPool pool(40, 8);
    for (const int count : {0, 1, 16, 17, 5000}) {
        SCOPED_TRACE(count);
        std::vector<void*> handedOut;
        for (int i = 0; i < count; ++i)
            handedOut.push_back(pool.Allocate());
        if (count > 16) {
            EXPECT_GT(pool.BlockCount(), 1u);
        }
        std::vector<void*> visited;
        pool.ReleaseAll([&visited](void* slot) { visited.push_back(slot); });
        EXPECT_EQ(visited, handedOut);
        EXPECT_EQ(pool.BlockCount(), 0u);
    }
}

TEST(RuleEntryPool, ReleaseAllReturnsEveryBlockAndStartsOver) {
    RuleEntryPool pool(32, 8);
    for (int i = 0; i < 1000; ++i)
        pool.Allocate();
    pool.ReleaseAll();
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.BlockCount(), 1u);
}

}  // namespace
