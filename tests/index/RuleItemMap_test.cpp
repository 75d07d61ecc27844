// SPDX-License-Identifier: MIT
#include "index/RuleItemMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "IndexTestHelpers.h"

namespace {

using qvtest::CountedIndex;
using qvtest::IndexKey;
using qvtest::Insert;
using qvtest::ItemCounts;

TEST(RuleItemMap, NewIndexIsEmptyAndPlacesKeysInSeventeenBins) {
    CountedIndex index;
    EXPECT_EQ(index.EntryCount(), 0u);
    EXPECT_EQ(index.FirstEntry(), nullptr);
    EXPECT_EQ(index.BinCount(), 17u);
    EXPECT_EQ(index.HighThreshold(), 38u);
    EXPECT_EQ(index.LowThreshold(), 0u);
    // The hash of abc is (97 * 33 + 98) * 33 + 99 = 108966, and 108966 - 17 * 6409 = 13 is its
    // bin. The empty key hashes to 0 and so belongs to bin 0.
    struct Row {
        const wchar_t* key;
        std::uint32_t hash, bin;
    } rows[] = {{L"abc", 108966, 13}, {L"变电站", 24395910, 9}, {L"", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.key)));
        // A miss still reports the hash and the bin where the key would go, even before any
        // insertion; previous is null because no entry precedes that place.
        const auto at = index.FindEntry(row.key);
        EXPECT_EQ(at.entry, nullptr);
        EXPECT_EQ(at.hash, row.hash);
        EXPECT_EQ(at.bin, row.bin);
        EXPECT_EQ(at.previous, nullptr);
    }
}

// A pair holds the entry count just after the insertion that grew the bins, then the new bin
// count. 17 bins take 38 entries, so the 39th grows them to 53; those take 119, so the 120th grows
// them to 163.
TEST(RuleItemMap, InsertOnlyIndexGrowsAtTheTabledInsertions) {
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {39, 53}, {120, 163}, {367, 521}, {1173, 1627}, {3661, 5167}};
    ItemCounts counts;
    CountedIndex index;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> growth;
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t before = index.BinCount();
        Insert(index, IndexKey(i), counts);
        if (index.BinCount() != before)
            growth.emplace_back(index.EntryCount(), index.BinCount());
        // Compared after each insertion, not just after a growth, so thresholds left over from the
        // previous bin count would fail at once.
        const ruleindex::BinThresholds t = ruleindex::ThresholdsFor(index.BinCount());
        ASSERT_EQ(index.HighThreshold(), t.high);
        ASSERT_EQ(index.LowThreshold(), t.low);
    }
    EXPECT_EQ(growth, expected);
    qvtest::ExpectConsistent(index);
    index.DeleteAllEntries();
    EXPECT_EQ(counts.Alive(), 0);
}

// Removals shrink only at the low threshold, and never an index of fewer
// than 83 bins, whose low threshold is 0.
TEST(RuleItemMap, RemovalsShrinkAtTheLowThresholdOnly) {
    // A pair in shrinks holds the entries left after the removal that shrank the bins, then the
    // new bin count. With 120 inserted, the 81st removal leaves 39 and takes 163 bins to 53, where
    // the low threshold is 0 and later removals change nothing.
    struct Row {
        int inserted;
        std::uint32_t binsBefore;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> shrinks;
    } rows[] = {
        {38, 17, {}},
        {119, 53, {}},
        {120, 163, {{39, 53}}},
        {367, 521, {{129, 211}, {51, 83}, {19, 29}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.inserted);
        ItemCounts counts;
        CountedIndex index;
        for (int i = 0; i < row.inserted; ++i)
            Insert(index, IndexKey(i), counts);
        ASSERT_EQ(index.BinCount(), row.binsBefore);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> shrinks;
        for (int i = 0; i < row.inserted; ++i) {
            const std::uint32_t before = index.BinCount();
            ASSERT_TRUE(index.RemoveAndDeleteEntry(CString(IndexKey(i).c_str())));
            if (index.BinCount() != before)
                shrinks.emplace_back(index.EntryCount(), index.BinCount());
        }
        EXPECT_EQ(shrinks, row.shrinks);
        EXPECT_EQ(index.FirstEntry(), nullptr);
        EXPECT_EQ(counts.Alive(), 0);
    }
}

// Emptying keeps the bin count, so the next insertion allocates 53 bins and
// places keys by hash mod 53. Only DeleteAllEntries deletes the items.
TEST(RuleItemMap, EmptiedIndexKeepsItsBinCountForTheNextInsertion) {
    for (const bool deleteItems : {true, false}) {
        SCOPED_TRACE(deleteItems ? "DeleteAllEntries" : "RemoveAllEntries");
        ItemCounts counts;
        // Kept because RemoveAllEntries drops the entries without their items, after which these
        // pointers are the only way to delete them.
        std::vector<qvtest::CountedItem*> items;
        CountedIndex index;
        for (int i = 0; i < 39; ++i)
            items.push_back(Insert(index, IndexKey(i), counts)->Item());
        ASSERT_EQ(index.BinCount(), 53u);
        if (deleteItems) {
            index.DeleteAllEntries();
            EXPECT_EQ(counts.destroyed, 39);
        } else {
            index.RemoveAllEntries();
            EXPECT_EQ(counts.destroyed, 0);
            for (qvtest::CountedItem* item : items)
                delete item;
        }
        EXPECT_EQ(index.EntryCount(), 0u);
        EXPECT_EQ(index.FirstEntry(), nullptr);
        EXPECT_EQ(index.BinCount(), 53u);
        EXPECT_EQ(index.HighThreshold(), 119u);
        const std::wstring key = IndexKey(1000);
        const auto* entry = Insert(index, key, counts);
        const auto at = index.FindEntry(entry->Key());
        EXPECT_EQ(at.entry, entry);
        EXPECT_EQ(at.bin, HashRuleKey(key.c_str()) % 53);
        EXPECT_EQ(index.BinCount(), 53u);
        index.DeleteAllEntries();
        EXPECT_EQ(counts.Alive(), 0);
    }
}

// A miss leaves the destroyed count as it was and a hit raises it by one; removing the same key
// twice is a hit, then a miss. One item deleted by key and four by DeleteAllEntries make the final
// 5.
TEST(RuleItemMap, RemoveAndDeleteEntryDeletesOnlyTheItemOfItsKey) {
    ItemCounts counts;
    CountedIndex index;
    EXPECT_FALSE(index.RemoveAndDeleteEntry(L"absent"));
    for (int i = 0; i < 5; ++i)
        Insert(index, IndexKey(i), counts);
    EXPECT_FALSE(index.RemoveAndDeleteEntry(L"absent"));
    // Letter case makes another key.
    EXPECT_FALSE(index.RemoveAndDeleteEntry(L"变电站;主变压器1;bt1"));
    EXPECT_EQ(counts.destroyed, 0);
    EXPECT_TRUE(index.RemoveAndDeleteEntry(IndexKey(2).c_str()));
    EXPECT_EQ(counts.destroyed, 1);
    EXPECT_FALSE(index.RemoveAndDeleteEntry(IndexKey(2).c_str()));
    EXPECT_EQ(counts.destroyed, 1);
    EXPECT_EQ(index.EntryCount(), 4u);
    EXPECT_EQ(index.FindEntry(IndexKey(2).c_str()).entry, nullptr);
    qvtest::ExpectConsistent(index);
    index.DeleteAllEntries();
    EXPECT_EQ(counts.destroyed, 5);
}

// The inner scope ends the index while counts and the item pointers live on, so the count can be
// read after the destructor has run.
TEST(RuleItemMap, DestructionDeletesNoItems) {
    ItemCounts counts;
    std::vector<qvtest::CountedItem*> items;
    {
        CountedIndex index;
        for (int i = 0; i < 100; ++i)
            items.push_back(Insert(index, IndexKey(i), counts)->Item());
    }
    EXPECT_EQ(counts.destroyed, 0);
    for (qvtest::CountedItem* item : items)
        delete item;
}

// The key is the entry's own: changing the caller's text later does not
// move or rename the entry.
TEST(RuleItemMap, EntryKeepsItsOwnCopyOfTheKey) {
    ItemCounts counts;
    CountedIndex index;
    CString key(L"变电站;B1");
    index.InsertEntry(key, new qvtest::CountedItem(counts));
    key.SetAt(0, L'x');
    ASSERT_NE(index.FirstEntry(), nullptr);
    EXPECT_STREQ(index.FirstEntry()->Key().GetString(), L"变电站;B1");
    EXPECT_NE(index.FindEntry(L"变电站;B1").entry, nullptr);
    index.DeleteAllEntries();
    EXPECT_EQ(counts.Alive(), 0);
}

}  // namespace
