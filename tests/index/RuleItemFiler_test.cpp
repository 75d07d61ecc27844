// SPDX-License-Identifier: MIT
#include "index/RuleItemFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <random>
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
using qvtest::ItemCounts;
using qvtest::Order;
using Keys = std::vector<std::wstring>;

// 2^blocks keys that all share one HashRuleKey value, and so one bin at every
// bin count: the blocks (c1, c2) and (c1 + 1, c2 - 33) add alike to h * 33^2.
Keys SharedHashKeys(int blocks) {
    Keys keys;
    for (int i = 0; i < (1 << blocks); ++i) {
        std::wstring key = L"站;";
        for (int b = 0; b < blocks; ++b)
            key += (i >> b) & 1 ? L"\x4E11\x4E3F" : L"\x4E10\x4E60";
        keys.push_back(key);
    }
    return keys;
}

void Store(RuleItemFiler<CountedIndex>& filer, const std::wstring& key, ItemCounts& counts) {
    filer.Store(key.c_str(), static_cast<int>(key.size()), std::make_unique<CountedItem>(counts));
}

// What a rules manager does for every key it files: find, remove, insert.
void FileThePlainWay(CountedIndex& index, const std::wstring& key, ItemCounts& counts) {
    const CString text(key.c_str(), static_cast<int>(key.size()));
    if (index.FindEntry(text).entry)
        index.RemoveAndDeleteEntry(text);
    index.InsertEntry(text, new CountedItem(counts));
}

// Random sequences of keys, rich in repeats, filed through a filer and the
// plain way into twin indexes that had grown before: the iteration orders,
// bin counts and live items agree throughout, through growth, the shrink
// that refiling into a large emptied index makes, and the filer's switch to
// its own key table once the keys sharing one bin make a walk too long.
TEST(RuleItemFiler, FilesExactlyAsFindRemoveAndInsertWould) {
    const Keys shared = SharedHashKeys(6);
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        ItemCounts filedCounts, plainCounts;
        CountedIndex filed, plain;
        for (int i = 0; i < 600; ++i) {
            FileThePlainWay(filed, IndexKey(i), filedCounts);
            FileThePlainWay(plain, IndexKey(i), plainCounts);
        }
        if (seed != 1) {
            filed.DeleteAllEntries();
            plain.DeleteAllEntries();
        }
        RuleItemFiler<CountedIndex> filer(filed);
        for (int step = 0; step < 3000; ++step) {
            const auto r = static_cast<unsigned>(random() % 10);
            const std::wstring key =
                r < 3 ? shared[random() % shared.size()]
                      : IndexKey(static_cast<int>(random() % (r < 6 ? 40 : 2000)));
            Store(filer, key, filedCounts);
            FileThePlainWay(plain, key, plainCounts);
            ASSERT_EQ(filed.BinCount(), plain.BinCount()) << "step " << step;
            // A wrong order persists, so every fourth step shows it.
            if (step % 4 == 0) {
                ASSERT_EQ(Order(filed), Order(plain)) << "step " << step;
            }
            ASSERT_EQ(filedCounts.Alive(), static_cast<int>(filed.EntryCount()));
        }
        EXPECT_EQ(Order(filed), Order(plain));
        EXPECT_TRUE(filer.UsesKeyTable());
        qvtest::ExpectConsistent(filed);
        filed.DeleteAllEntries();
        plain.DeleteAllEntries();
        EXPECT_EQ(filedCounts.Alive(), 0);
        EXPECT_EQ(plainCounts.Alive(), 0);
    }
}

// Keys are equal up to their first zero unit, but an entry shows the whole
// text it was filed under: a refiled key keeps the old text's buffer only
// when the texts are identical.
TEST(RuleItemFiler, RefiledKeySharesTheOldTextOnlyWhenIdentical) {
    ItemCounts counts;
    CountedIndex index;
    RuleItemFiler<CountedIndex> filer(index);
    const std::wstring key = L"P;C;B1";
    const std::wstring tailed(L"P;C;B1\0x", 8);
    Store(filer, key, counts);
    const wchar_t* buffer = index.FirstEntry()->Key().GetString();
    Store(filer, key, counts);
    EXPECT_EQ(index.FirstEntry()->Key().GetString(), buffer);
    Store(filer, tailed, counts);
    ASSERT_EQ(index.EntryCount(), 1u);
    EXPECT_EQ(index.FirstEntry()->Key().GetLength(), 8);
    EXPECT_EQ(counts.Alive(), 1);
    index.DeleteAllEntries();
}

// A file of one key over and over refiles it in place: the entry, its key
// text and the filer's table are reused, so only the item is new each time.
TEST(RuleItemFiler, RefilingOneKeyTakesNoMoreMemory) {
    ItemCounts counts;
    CountedIndex index;
    RuleItemFiler<CountedIndex> filer(index);
    Store(filer, IndexKey(1), counts);
    const long live = qvtest::LiveAllocationCount();
    for (int i = 0; i < 5000; ++i)
        Store(filer, IndexKey(1), counts);
    EXPECT_EQ(qvtest::LiveAllocationCount(), live);
    EXPECT_EQ(counts.Alive(), 1);
    index.DeleteAllEntries();
}

// Every allocation of a store may fail: it raises std::bad_alloc, the index
// stays consistent with each item owned once, and nothing leaks.
TEST(RuleItemFiler, FailedStoreLeavesAConsistentIndex) {
    Keys ordinary;
    for (int i = 0; i < 40; ++i)
        ordinary.push_back(IndexKey(i));
    const Keys shared = SharedHashKeys(7);
    const auto first = [](const Keys& keys, int n) { return Keys(keys.begin(), keys.begin() + n); };
    struct Case {
        const char* name;
        Keys before;  // keys filed first
        std::wstring key;
        int allocations;  // the store's, the item's included
    };
    const Case cases[] = {
        {"first key: item, bins, entry block, key text", {}, ordinary[0], 4},
        {"refiled key: the item alone", first(ordinary, 10), ordinary[3], 1},
        {"thirty-ninth key: item, key text, bins growth", first(ordinary, 38), ordinary[38], 3},
        {"walk past 33 entries: item, table, its slots, back links, their slots, key text",
         first(shared, 33), shared[33], 6},
        {"the back links grow: item, their slots, key text", first(shared, 63), shared[63], 3},
        {"the table grows: item, slots, key text", first(shared, 64), shared[64], 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
                ItemCounts counts;
                CountedIndex index;
                {
                    RuleItemFiler<CountedIndex> filer(index);
                    for (const std::wstring& key : c.before)
                        Store(filer, key, counts);
                    attempt.Run([&] { Store(filer, c.key, counts); });
                }
                qvtest::ExpectConsistent(index);
                EXPECT_EQ(counts.Alive(), static_cast<int>(index.EntryCount()));
                if (attempt.Failed()) {
                    RuleItemFiler<CountedIndex> again(index);  // the failed one is spent
                    Store(again, c.key, counts);
                }
                Keys keys = qvtest::Order(index);
                std::sort(keys.begin(), keys.end());
                index.DeleteAllEntries();
                EXPECT_EQ(counts.Alive(), 0);
                return keys;
            });
        EXPECT_EQ(points, c.allocations);
    }
}

}  // namespace
