#include "index/RuleKeyHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// A code point above U+FFFF spelt as one wchar_t where wchar_t is 32-bit and
// as its surrogate pair where it is 16-bit: the same text on both platforms.
const wchar_t kAstral[] = L"\U00020000";  // UTF-16: D840 DC00

// The same text spelt as two separate surrogate units on every platform.
const wchar_t kAstralAsUnits[] = {wchar_t(0xD840), wchar_t(0xDC00), 0};

TEST(HashRuleKey, PinsWorkedValues) {
    struct Row {
        const char* name;
        const wchar_t* key;
        std::uint32_t hash;
    } rows[] = {
        {"abc", L"abc", 108966u},
        {"three Chinese units", L"变电站", 24395910u},
        {"empty", L"", 0u},
        {"null", nullptr, 0u},
        {"code point above U+FFFF", kAstral, 0xD840u * 33u + 0xDC00u},
        {"surrogate units", kAstralAsUnits, 0xD840u * 33u + 0xDC00u},
        {"stops at the first zero unit", L"abc\0def", 108966u},
        // 33^7 overflows 32 bits: the hash wraps instead of saturating.
        {"wraps", L"zzzzzzzz", 1813671632u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HashRuleKey(row.key), row.hash);
    }
}

TEST(RuleKeysEqual, ComparesUtf16UnitsUpToTheFirstZero) {
    struct Row {
        const char* name;
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
    } rows[] = {
        {"same text", L"变电站;B1", L"变电站;B1", true},
        {"letter case differs", L"abc", L"aBc", false},
        {"prefix", L"abc", L"ab", false},
        {"text after a zero unit is ignored", L"ab\0x", L"ab\0y", true},
        {"null is empty", nullptr, L"", true},
        {"null is not a text", nullptr, L"a", false},
        {"code point equals its surrogate pair", kAstral, kAstralAsUnits, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RuleKeysEqual(row.a, row.b), row.equal);
        EXPECT_EQ(RuleKeysEqual(row.b, row.a), row.equal);
        if (row.equal) {
            EXPECT_EQ(HashRuleKey(row.a), HashRuleKey(row.b));
        }
    }
}

// Under one seed, keys the index calls equal hash alike; keys built to
// share HashRuleKey (blocks (c1, c2) and (c1 + 1, c2 - 33) add alike) do not
// share the seeded hash, under either of two seeds.
TEST(HashRuleKeySeeded, FollowsKeyEqualityButNotTheIndexHash) {
    const std::uint64_t seeds[] = {NewRuleKeySeed(), NewRuleKeySeed()};
    EXPECT_NE(seeds[0], seeds[1]);
    for (const std::uint64_t seed : seeds) {
        EXPECT_EQ(HashRuleKeySeeded(kAstral, seed), HashRuleKeySeeded(kAstralAsUnits, seed));
        EXPECT_EQ(HashRuleKeySeeded(L"ab\0x", seed), HashRuleKeySeeded(L"ab", seed));
        EXPECT_EQ(HashRuleKeySeeded(nullptr, seed), HashRuleKeySeeded(L"", seed));
        EXPECT_NE(HashRuleKeySeeded(L"a", seed), HashRuleKeySeeded(L"", seed));
        std::set<std::uint64_t> seeded;
        for (int i = 0; i < 1024; ++i) {
            std::wstring key;
            for (int b = 0; b < 10; ++b)
                key += (i >> b) & 1 ? L"\x4E11\x4E3F" : L"\x4E10\x4E60";
            ASSERT_EQ(HashRuleKey(key.c_str()), HashRuleKey(L"\x4E10\x4E60\x4E10\x4E60\x4E10\x4E60"
                                                            L"\x4E10\x4E60\x4E10\x4E60\x4E10\x4E60"
                                                            L"\x4E10\x4E60\x4E10\x4E60\x4E10\x4E60"
                                                            L"\x4E10\x4E60"));
            seeded.insert(HashRuleKeySeeded(key.c_str(), seed));
        }
        EXPECT_EQ(seeded.size(), 1024u);
    }
}

}  // namespace
