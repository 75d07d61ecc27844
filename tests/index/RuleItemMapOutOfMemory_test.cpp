// SPDX-License-Identifier: MIT
// Out-of-memory paths of RuleItemMap: every allocation an operation makes is
// failed in turn, and the index must stay consistent and leak no item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "IndexTestHelpers.h"
#include "index/RuleItemMap.h"
#include "support/AllocationFailure.h"
#include "support/AllocationSweep.h"

namespace {

using qvtest::CountedIndex;
using qvtest::CountedItem;
using qvtest::IndexKey;
using qvtest::Insert;
using qvtest::ItemCounts;

struct InsertCase {
    const char* name;
    int before;         // entries inserted first
    bool emptiedFirst;  // DeleteAllEntries after them
    int unlinked;       // failures that leave the entry out
    int linked;         // failures after the entry is linked
};

// The bin array, a new block of entries and the growth of the bins are the
// allocations an insertion can make; the rows reach each of them. After a
// failure the index is consistent, owns the item only if it linked it, keeps
// working and catches up on a missed growth; inserting the key again when
// it was left out ends with the keys of an insertion that never failed.
TEST(RuleItemMap, FailedInsertionLeavesAConsistentIndexAndOwnsItemOnlyOnceLinked) {
    const InsertCase cases[] = {
        {"first insertion allocates bins and a block", 0, false, 2, 0},
        {"seventeenth insertion needs a second block", 16, false, 1, 0},
        {"thirty-ninth insertion grows the bins", 38, false, 0, 1},
        {"insertion after emptying reallocates 53 bins", 39, true, 2, 0},
    };
    const CString key(IndexKey(1000).c_str());
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        int unlinked = 0;
        int linked = 0;
        qvtest::FailEachAllocation(qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
            ItemCounts counts;
            CountedIndex index;
            for (int i = 0; i < c.before; ++i)
                Insert(index, IndexKey(i), counts);
            if (c.emptiedFirst)
                index.DeleteAllEntries();
            const std::uint32_t count = index.EntryCount();
            const std::uint32_t bins = index.BinCount();
            auto* item = new CountedItem(counts);
            if (attempt.Run([&] { index.InsertEntry(key, item); })) {
                const auto* entry = index.FindEntry(key).entry;
                (entry ? linked : unlinked) += 1;
                if (entry) {
                    EXPECT_EQ(entry->Item(), item);
                }
                EXPECT_EQ(index.EntryCount(), entry ? count + 1 : count);
                EXPECT_EQ(index.BinCount(), bins);
                qvtest::ExpectConsistent(index);
                if (!entry) {
                    delete item;  // still the caller's
                    Insert(index, key.GetString(), counts);
                }
            }
            Insert(index, IndexKey(1001), counts);
            qvtest::ExpectConsistent(index);
            EXPECT_EQ(index.BinCount(),
                      index.EntryCount() > 38 ? ruleindex::PickBinCount(index.EntryCount()) : bins);
            std::vector<std::wstring> keys = qvtest::Order(index);
            std::sort(keys.begin(), keys.end());
            index.DeleteAllEntries();
            EXPECT_EQ(counts.Alive(), 0);
            return keys;
        });
        EXPECT_EQ(unlinked, c.unlinked);
        EXPECT_EQ(linked, c.linked);
    }
}

// At 163 bins the removal that leaves 39 entries shrinks the bins; when
// that allocation fails the entry is gone all the same and its item deleted.
TEST(RuleItemMap, FailedShrinkStillRemovesTheEntry) {
    const long live = qvtest::LiveAllocationCount();
    {
        ItemCounts counts;
        CountedIndex index;
        for (int i = 0; i < 120; ++i)
            Insert(index, IndexKey(i), counts);
        for (int i = 0; i < 80; ++i)
            index.RemoveAndDeleteEntry(IndexKey(i).c_str());
        ASSERT_EQ(index.BinCount(), 163u);
        const CString key(IndexKey(80).c_str());
        {
            qvtest::ScopedAllocationFailure failure(1);
            EXPECT_THROW(index.RemoveAndDeleteEntry(key), std::bad_alloc);
        }
        EXPECT_EQ(index.FindEntry(key).entry, nullptr);
        EXPECT_EQ(index.EntryCount(), 39u);
        EXPECT_EQ(counts.Alive(), 39);
        EXPECT_EQ(index.BinCount(), 163u);
        qvtest::ExpectConsistent(index);
        EXPECT_TRUE(index.RemoveAndDeleteEntry(IndexKey(81).c_str()));
        EXPECT_EQ(index.BinCount(), 53u);
        qvtest::ExpectConsistent(index);
        index.DeleteAllEntries();
        EXPECT_EQ(counts.Alive(), 0);
    }
    EXPECT_EQ(qvtest::LiveAllocationCount(), live);
}

}  // namespace
