// SPDX-License-Identifier: MIT
#include "index/RuleKeyTable.h"
#include "index/RuleKeyView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "QvZjQd2YsRuleLib/CString.h"

namespace {

// Entries as the table sees them: something with a key.
struct KeyedEntry {
    TextKey key;
    const TextKey& StoredKey() const noexcept { return key; }
};

std::wstring TableKey(int i) {
    return L"变电站;" + std::to_wstring(i % 13) + L";BT" + std::to_wstring(i);
}

// Random insertions and erasures through several growths, checked against
// the set of recorded entries after every step: every recorded key is found
// as its own entry and no other key is. Erasing shifts the slots after it
// back, so a fault there shows as a recorded key no longer found.
TEST(RuleKeyTable, FindsExactlyTheRecordedEntriesThroughGrowthAndErasure) {
    constexpr int kKeys = 400;
    std::vector<KeyedEntry> entries(kKeys);
    for (int i = 0; i < kKeys; ++i)
        entries[static_cast<std::size_t>(i)].key = TextKey(TableKey(i).c_str());
    std::vector<bool> recorded(kKeys, false);
    RuleKeyTable<KeyedEntry> table;
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const auto i = static_cast<std::size_t>(random() % kKeys);
        const KeyedEntry& e = entries[i];
        const std::uint64_t hash = table.Hash(e.key.Text().GetString());
        if (recorded[i]) {
            table.Erase(e, hash);
        } else {
            table.Reserve(table.Count() + 1);
            table.Insert(e, hash);
        }
        recorded[i] = !recorded[i];
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const CString text = entries[k].key.Text();
            const wchar_t* key = text.GetString();
            ASSERT_EQ(table.Find(key, table.Hash(key)), recorded[k] ? &entries[k] : nullptr)
                << "step " << step << ", key " << k;
        }
    }
}

// Keys equal up to their first zero unit are one key, as in the index.
TEST(RuleKeyTable, KeysAreComparedAsTheIndexComparesThem) {
    RuleKeyTable<KeyedEntry> table;
    const KeyedEntry e{TextKey(CString(L"P;C\0x", 5))};
    table.Reserve(1);
    table.Insert(e, table.Hash(e.key.Text().GetString()));
    EXPECT_EQ(table.Find(L"P;C", table.Hash(L"P;C")), &e);
    EXPECT_EQ(table.Find(L"P;c", table.Hash(L"P;c")), nullptr);
    EXPECT_EQ(table.Find(L"P;", table.Hash(L"P;")), nullptr);
}

}  // namespace
