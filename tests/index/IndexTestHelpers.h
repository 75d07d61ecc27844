// SPDX-License-Identifier: MIT
// Shared pieces of the index tests: items that count their lifetimes, keys
// of rule-file shape, and readers of an index's iteration order.
#ifndef QVZJQD2YS_TESTS_INDEX_TEST_HELPERS_H
#define QVZJQD2YS_TESTS_INDEX_TEST_HELPERS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "index/RuleItemMap.h"

namespace qvtest {

struct ItemCounts {
    int constructed = 0;
    int destroyed = 0;
    int Alive() const { return constructed - destroyed; }
};

// An item deleted through a virtual destructor, as rule items are.
class CountedItem {
  public:
    explicit CountedItem(ItemCounts& counts) : m_counts(counts) { ++m_counts.constructed; }
    virtual ~CountedItem() { ++m_counts.destroyed; }
    CountedItem(const CountedItem&) = delete;
    CountedItem& operator=(const CountedItem&) = delete;

  private:
    ItemCounts& m_counts;
};

using CountedIndex = RuleItemMap<CountedItem*>;

// A key shaped like a rule-one key: parent name, child name, bill code.
inline std::wstring IndexKey(int i) {
    return L"变电站;主变压器" + std::to_wstring(i % 7) + L";BT" + std::to_wstring(i);
}

// The first key not yet in exclude for which accept(hash) holds.
inline std::wstring FindIndexKey(const std::function<bool(std::uint32_t)>& accept,
                                 const std::vector<std::wstring>& exclude = {}) {
    for (int i = 0;; ++i) {
        const std::wstring key = IndexKey(i);
        bool taken = false;
        for (const std::wstring& e : exclude)
            taken = taken || e == key;
        if (!taken && accept(HashRuleKey(key.c_str())))
            return key;
    }
}

inline CountedIndex::Entry* Insert(CountedIndex& index, const std::wstring& key,
                                   ItemCounts& counts) {
    return index.InsertEntry(CString(key.c_str()), new CountedItem(counts));
}

// The keys in iteration order.
template <class Index>
std::vector<std::wstring> Order(const Index& index) {
    std::vector<std::wstring> keys;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e))
        keys.emplace_back(e->Key().GetString());
    // The one-pass walk meets the same entries in the same order.
    std::vector<std::wstring> walked;
    index.ForEachEntry([&](const auto* e) { walked.emplace_back(e->Key().GetString()); });
    EXPECT_EQ(walked, keys) << "ForEachEntry and FirstEntry/NextEntry disagree";
    return keys;
}

// Every entry met by iteration is counted and found again at its place:
// the right bin, the right predecessor, its hash stored.
template <class Index>
void ExpectConsistent(const Index& index) {
    std::uint32_t met = 0;
    const typename Index::Entry* previous = nullptr;
    std::uint32_t previousBin = 0;
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e)) {
        ++met;
        const auto at = index.FindEntry(e->Key());
        ASSERT_EQ(at.entry, e);
        EXPECT_EQ(at.hash, HashRuleKey(e->Key().GetString()));
        EXPECT_EQ(at.bin, at.hash % index.BinCount());
        EXPECT_EQ(at.previous, previous != nullptr && previousBin == at.bin ? previous : nullptr);
        previous = e;
        previousBin = at.bin;
    }
    EXPECT_EQ(met, index.EntryCount());
}

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_INDEX_TEST_HELPERS_H
