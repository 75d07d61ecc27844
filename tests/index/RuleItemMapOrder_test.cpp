// SPDX-License-Identifier: MIT
// The iteration order of RuleItemMap, which first-match lookups depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "IndexTestHelpers.h"
#include "index/RuleItemMap.h"

namespace {

using qvtest::CountedIndex;
using qvtest::FindIndexKey;
using qvtest::IndexKey;
using qvtest::Insert;
using qvtest::ItemCounts;
using qvtest::Order;
using Keys = std::vector<std::wstring>;

std::uint32_t Bin(const std::wstring& key, std::uint32_t bins) {
    return HashRuleKey(key.c_str()) % bins;
}

std::wstring KeyInBin(std::uint32_t bin, const Keys& exclude = {}) {
    return FindIndexKey([bin](std::uint32_t h) { return h % 17 == bin; }, exclude);
}

// Files key again the way the rules managers do: remove, then insert.
void Refile(CountedIndex& index, const std::wstring& key, ItemCounts& counts) {
    const CString text(key.c_str());
    if (index.FindEntry(text).entry)
        index.RemoveAndDeleteEntry(text);
    Insert(index, key, counts);
}

TEST(RuleItemMap, BinsAreMetInAscendingOrderAndLaterInsertsFirstWithinABin) {
    const std::wstring a = KeyInBin(5);
    const std::wstring b = KeyInBin(5, {a});
    const std::wstring low = KeyInBin(2);
    const std::wstring high = KeyInBin(11);
    ItemCounts counts;
    CountedIndex index;
    for (const std::wstring& key : {a, b, low, high})
        Insert(index, key, counts);
    EXPECT_EQ(Order(index), (Keys{low, b, a, high}));
    index.DeleteAllEntries();
}

TEST(RuleItemMap, FindEntryReportsTheEntryBeforeItInItsChain) {
    const std::wstring a = KeyInBin(7);
    const std::wstring b = KeyInBin(7, {a});
    const std::wstring c = KeyInBin(7, {a, b});
    const std::wstring absent = KeyInBin(7, {a, b, c});
    ItemCounts counts;
    CountedIndex index;
    auto* ea = Insert(index, a, counts);
    auto* eb = Insert(index, b, counts);
    auto* ec = Insert(index, c, counts);
    EXPECT_EQ(index.FindEntry(c.c_str()).previous, nullptr);
    EXPECT_EQ(index.FindEntry(b.c_str()).previous, ec);
    EXPECT_EQ(index.FindEntry(a.c_str()).previous, eb);
    EXPECT_EQ(index.FindEntry(a.c_str()).entry, ea);
    const auto missing = index.FindEntry(absent.c_str());
    EXPECT_EQ(missing.entry, nullptr);
    EXPECT_EQ(missing.bin, 7u);
    // Unlinking from the middle, then from the head, keeps the rest in order.
    index.RemoveAndDeleteEntry(b.c_str());
    EXPECT_EQ(Order(index), (Keys{c, a}));
    EXPECT_EQ(index.FindEntry(a.c_str()).previous, ec);
    index.RemoveAndDeleteEntry(c.c_str());
    EXPECT_EQ(Order(index), (Keys{a}));
    EXPECT_EQ(index.FindEntry(a.c_str()).previous, nullptr);
    index.DeleteAllEntries();
    EXPECT_EQ(counts.Alive(), 0);
}

// An entry found elsewhere (the filer's key table) is removed from the
// head, the middle or the end of its chain with or without back links, and
// back links stay right across the relinking of a growth.
TEST(RuleItemMap, FoundEntryIsUnlinkedFromAnyPlaceInItsChain) {
    Keys chain;
    for (int i = 0; i < 4; ++i)
        chain.push_back(KeyInBin(7, chain));
    struct Case {
        const char* name;
        bool backLinks;
        std::size_t removed;  // position in iteration order
    };
    const Case cases[] = {{"head", false, 0},
                          {"middle", false, 2},
                          {"end", false, 3},
                          {"head, back links", true, 0},
                          {"middle, back links", true, 2},
                          {"end, back links", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemCounts counts;
        CountedIndex index;
        std::vector<const CountedIndex::Entry*> entries;
        for (const std::wstring& key : chain)
            entries.insert(entries.begin(), Insert(index, key, counts));
        if (c.backLinks)
            index.KeepBackLinks();
        Keys expected(chain.rbegin(), chain.rend());
        index.RemoveAndDeleteEntry(*entries[c.removed]);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.removed));
        EXPECT_EQ(Order(index), expected);
        EXPECT_EQ(counts.Alive(), 3);
        qvtest::ExpectConsistent(index);
        // Grow to 53 bins, then unlink every entry that follows another in
        // its chain, each found by walking the iteration order.
        for (int i = 0; i < 40; ++i)
            Insert(index, IndexKey(1000 + i), counts);
        ASSERT_EQ(index.BinCount(), 53u);
        Keys left = Order(index);
        for (const std::wstring& key : Order(index)) {
            const auto at = index.FindEntry(key.c_str());
            if (!at.previous)
                continue;
            index.RemoveAndDeleteEntry(*at.entry);
            left.erase(std::find(left.begin(), left.end(), key));
            ASSERT_EQ(Order(index), left);
        }
        EXPECT_LT(left.size(), 43u);
        qvtest::ExpectConsistent(index);
        index.DeleteAllEntries();
        EXPECT_EQ(counts.Alive(), 0);
    }
}

TEST(RuleItemMap, RefiledKeyMovesToTheHeadOfItsBin) {
    const std::wstring a = KeyInBin(3);
    const std::wstring b = KeyInBin(3, {a});
    ItemCounts counts;
    CountedIndex index;
    Insert(index, a, counts);
    Insert(index, b, counts);
    ASSERT_EQ(Order(index), (Keys{b, a}));
    Refile(index, a, counts);
    EXPECT_EQ(Order(index), (Keys{a, b}));
    EXPECT_EQ(counts.constructed, 3);
    EXPECT_EQ(counts.destroyed, 1);
    index.DeleteAllEntries();
    EXPECT_EQ(counts.Alive(), 0);
}

// The 39th insertion links the new entry into 17 bins, then walks them
// upward, moving each entry to the head of its bin among 53: two entries
// that share a bin in both sizes come out reversed.
TEST(RuleItemMap, ThirtyNinthInsertionRelinksTheOldBinsUpward) {
    const std::wstring x = FindIndexKey([](std::uint32_t h) { return h % 901 == 100; });
    const std::wstring y = FindIndexKey([](std::uint32_t h) { return h % 901 == 100; }, {x});
    Keys keys{x, y};
    for (int i = 0; keys.size() < 39; ++i) {
        if (IndexKey(i) != x && IndexKey(i) != y)
            keys.push_back(IndexKey(i));
    }
    ItemCounts counts;
    CountedIndex index;
    for (std::size_t i = 0; i < 38; ++i)
        Insert(index, keys[i], counts);
    ASSERT_EQ(index.BinCount(), 17u);
    Keys walk = Order(index);
    ASSERT_LT(std::find(walk.begin(), walk.end(), y), std::find(walk.begin(), walk.end(), x));
    // The walk meets the 39th entry at the head of its old bin.
    std::size_t at = 0;
    while (at < walk.size() && Bin(walk[at], 17) < Bin(keys[38], 17))
        ++at;
    walk.insert(walk.begin() + static_cast<std::ptrdiff_t>(at), keys[38]);
    std::vector<Keys> bins(53);
    for (const std::wstring& key : walk)
        bins[Bin(key, 53)].insert(bins[Bin(key, 53)].begin(), key);
    Keys expected;
    for (const Keys& bin : bins)
        expected.insert(expected.end(), bin.begin(), bin.end());

    Insert(index, keys[38], counts);
    ASSERT_EQ(index.BinCount(), 53u);
    const Keys order = Order(index);
    EXPECT_EQ(order, expected);
    EXPECT_LT(std::find(order.begin(), order.end(), x), std::find(order.begin(), order.end(), y));
    index.DeleteAllEntries();
}

// The bins written out plainly: a vector per bin, head first, and each step
// as the index documents it, with exact integer arithmetic for the sizes.
class BinModel {
  public:
    void Insert(const std::wstring& key) {
        Keys& bin = m_bins[Hash(key) % BinCount()];
        bin.insert(bin.begin(), key);
        if (++m_count > 9 * BinCount() / 4)
            Resize(Pick(m_count));
    }
    void Remove(const std::wstring& key) {
        Keys& bin = m_bins[Hash(key) % BinCount()];
        bin.erase(std::find(bin.begin(), bin.end(), key));
        const std::uint32_t low = BinCount() / 4 < 17 ? 0 : BinCount() / 4;
        if (--m_count < low)
            Resize(Pick(m_count));
    }
    void Clear() {
        m_bins.assign(m_bins.size(), Keys());
        m_count = 0;
    }
    std::uint32_t BinCount() const { return static_cast<std::uint32_t>(m_bins.size()); }
    const std::vector<Keys>& Bins() const { return m_bins; }

  private:
    static std::uint32_t Hash(const std::wstring& key) {
        std::uint32_t h = 0;
        for (const wchar_t c : key)
            h = h * 33 + static_cast<std::uint32_t>(c);
        return h;
    }
    static std::uint32_t Pick(std::uint32_t count) {
        const std::uint32_t* p = ruleindex::kBinCountPrimes;
        while (*p < 4 * count / 3)
            ++p;
        return *p;
    }
    void Resize(std::uint32_t binCount) {
        std::vector<Keys> bins(binCount);
        for (const Keys& old : m_bins) {
            for (const std::wstring& key : old)
                bins[Hash(key) % binCount].insert(bins[Hash(key) % binCount].begin(), key);
        }
        m_bins.swap(bins);
    }

    std::vector<Keys> m_bins = std::vector<Keys>(17);
    std::uint32_t m_count = 0;
};

void ExpectSameOrder(const BinModel& model, const CountedIndex& index) {
    ASSERT_EQ(index.BinCount(), model.BinCount());
    const CountedIndex::Entry* e = index.FirstEntry();
    for (const Keys& bin : model.Bins()) {
        for (const std::wstring& key : bin) {
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(std::wcscmp(e->Key().GetString(), key.c_str()), 0);
            e = index.NextEntry(e);
        }
    }
    EXPECT_EQ(e, nullptr);
}

// Removes element i of v in constant time, not keeping the order.
std::wstring TakeAt(Keys& v, std::size_t i) {
    std::wstring key = std::move(v[i]);
    v[i] = std::move(v.back());
    v.pop_back();
    return key;
}

// Random insertions, refilings, removals and rare clears, in phases that
// grow the index past 521 bins and shrink it again, compared with the model
// after every step: the full order, the bin count, and one live item per
// entry.
TEST(RuleItemMap, RandomOperationsKeepTheOrderOfThePlainModel) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> roll(0.0, 1.0);
        Keys absent, present;
        for (int i = 0; i < 700; ++i)
            absent.push_back(IndexKey(i));
        ItemCounts counts;
        CountedIndex index;
        BinModel model;
        std::uint32_t mostBins = 0;
        bool shrank = false;
        for (int step = 0; step < 6000; ++step) {
            const std::uint32_t binsBefore = index.BinCount();
            const double insertShare = (step / 1500) % 2 == 0 ? 0.8 : 0.1;
            const double r = roll(random);
            const auto pick = [&random](const Keys& v) {
                return std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(random);
            };
            if (r < 0.0005) {
                index.DeleteAllEntries();
                model.Clear();
                absent.insert(absent.end(), present.begin(), present.end());
                present.clear();
            } else if (r < insertShare && !absent.empty()) {
                const std::wstring key = TakeAt(absent, pick(absent));
                Insert(index, key, counts);
                model.Insert(key);
                present.push_back(key);
            } else if (r < insertShare + 0.1 && !present.empty()) {
                const std::wstring key = present[pick(present)];
                Refile(index, key, counts);
                model.Remove(key);
                model.Insert(key);
            } else if (!present.empty()) {
                const std::wstring key = TakeAt(present, pick(present));
                ASSERT_TRUE(index.RemoveAndDeleteEntry(key.c_str()));
                model.Remove(key);
                absent.push_back(key);
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameOrder(model, index)) << "step " << step;
            ASSERT_EQ(index.EntryCount(), present.size());
            ASSERT_EQ(counts.Alive(), static_cast<int>(present.size()));
            mostBins = std::max(mostBins, index.BinCount());
            shrank = shrank || index.BinCount() < binsBefore;
        }
        EXPECT_GE(mostBins, 521u);
        EXPECT_TRUE(shrank);
        index.DeleteAllEntries();
        EXPECT_EQ(counts.Alive(), 0);
    }
}

}  // namespace
