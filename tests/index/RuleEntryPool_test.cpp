#include "index/RuleEntryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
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

TEST(RuleEntryPool, FreedSlotsAreReusedBeforeNewStorage) {
    RuleEntryPool pool(32, 8);
    std::vector<void*> slots;
    for (int i = 0; i < 16; ++i)
        slots.push_back(pool.Allocate());
    const std::size_t blocks = pool.BlockCount();
    pool.Free(slots[3]);
    pool.Free(slots[9]);
    const std::set<void*> reused{pool.Allocate(), pool.Allocate()};
    EXPECT_EQ(reused, (std::set<void*>{slots[3], slots[9]}));
    EXPECT_EQ(pool.BlockCount(), blocks);
}

TEST(RuleEntryPool, ReleaseAllReturnsEveryBlockAndStartsOver) {
    RuleEntryPool pool(32, 8);
    for (int i = 0; i < 1000; ++i)
        pool.Allocate();
    pool.Free(pool.Allocate());
    pool.ReleaseAll();
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.BlockCount(), 1u);
}

}  // namespace
