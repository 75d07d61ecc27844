// SPDX-License-Identifier: MIT
#include "index/RuleKeyHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

// A code point above U+FFFF spelt as one wchar_t where wchar_t is 32-bit and
// as its surrogate pair where it is 16-bit: the same text on both platforms.
const wchar_t kAstral[] = L"\U00020000";  // UTF-16: D840 DC00

// The same text spelt as two separate surrogate units on every platform.
const wchar_t kAstralAsUnits[] = {wchar_t(0xD840), wchar_t(0xDC00), 0};

// A text of the given wchar_t values, whatever they are.
std::wstring Spelt(std::initializer_list<std::uint32_t> values) {
    std::wstring text;
    for (const std::uint32_t value : values)
        text.push_back(static_cast<wchar_t>(value));
    return text;
}

// Where wchar_t is 32-bit it can hold values above U+10FFFF, which only a
// caller of the interfaces can pass: each is one unit of its own value,
// never cut to 16 bits (U+110000 would otherwise hash as a zero unit, and
// U+110041 as "A").
constexpr bool kWideWchar = sizeof(wchar_t) == 4;
const std::wstring kAbove = Spelt({0x110000});
const std::wstring kAboveA = Spelt({0x110041});

TEST(HashRuleKey, PinsWorkedValues) {
    struct Row {
        const char* name;
        const wchar_t* key;
        std::uint32_t hash;
    };
    std::vector<Row> rows = {
        {"abc", L"abc", 108966u},
        {"three Chinese units", L"变电站", 24395910u},
        {"empty", L"", 0u},
        {"null", nullptr, 0u},
        {"code point above U+FFFF", kAstral, 0xD840u * 33u + 0xDC00u},
        {"surrogate units", kAstralAsUnits, 0xD840u * 33u + 0xDC00u},
        {"stops at the first zero unit", L"abc\0def", 108966u},
        // 33^7 overflows 32 bits: the hash wraps instead of saturating.
        {"wraps", L"zzzzzzzz", 1813671632u},
        // Values that iteration orders already depend on.
        {"rule-one key", L"变电站;主变压器;BT1101", 1163686747u},
        {"emoji between letters", L"a\U0001F600b", 65645216u},
        {"U+10FFFF", L"\U0010FFFF", 1915870u},
        {"lone low surrogate", L"\xDC80", 56448u},
        {"lone high surrogate", L"x\xD800y", 1955569u},
        {"reversed pair", L"\xDFFF\xD800", 1947615u},
        {"top of the BMP", L"\uFFFF\uE000", 2219999u},
    };
    if constexpr (kWideWchar) {
        rows.push_back({"U+110000", kAbove.c_str(), 0x110000u});
        rows.push_back({"U+110041", kAboveA.c_str(), 0x110041u});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HashRuleKey(row.key), row.hash);
    }
}

TEST(RuleKeysEqual, ComparesUtf16UnitsUpToTheFirstZero) {
    const std::wstring aboveAgain = kAbove;
    struct Row {
        const char* name;
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
    };
    std::vector<Row> rows = {
        {"same text", L"变电站;B1", L"变电站;B1", true},
        {"letter case differs", L"abc", L"aBc", false},
        {"prefix", L"abc", L"ab", false},
        {"text after a zero unit is ignored", L"ab\0x", L"ab\0y", true},
        {"null is empty", nullptr, L"", true},
        {"null is not a text", nullptr, L"a", false},
        {"code point equals its surrogate pair", kAstral, kAstralAsUnits, true},
    };
    if constexpr (kWideWchar) {
        rows.push_back({"U+110000 is not the end", kAbove.c_str(), L"", false});
        rows.push_back({"U+110041 is not A", kAboveA.c_str(), L"A", false});
        rows.push_back({"U+110000 is itself", kAbove.c_str(), aboveAgain.c_str(), true});
    }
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

// The seeded hash of valid text under a given seed is as it has always
// been: only texts holding values above U+10FFFF hash differently.
TEST(HashRuleKeySeeded, PinsWorkedValues) {
    const std::uint64_t seed = 0x0123456789ABCDEFu;
    const struct {
        const wchar_t* key;
        std::uint64_t hash;
    } rows[] = {
        {L"BT1101", 0x7650976B0DE21E6Du},       {L"变电站;主变压器;BT1101", 0xF81F590BEEBA510Bu},
        {kAstral, 0x87E4D78B1B2519CCu},         {L"a\U0001F600b", 0xE14C784A36440E48u},
        {L"\U0010FFFF", 0x286F237DB5ED4E6Bu},   {L"\xDC80", 0x6FA4F432E67F1369u},
        {L"x\xD800y", 0xABE715417D30B95Au},     {L"\xDFFF\xD800", 0x953BD8556AC6655Eu},
        {L"\uFFFF\uE000", 0xCCE9D70ECC131E57u}, {L"", 0x8F80D4DFF3725363u},
        {L"abc", 0x75229ADAFCE93FD9u},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.key)));
        EXPECT_EQ(HashRuleKeySeeded(row.key, seed), row.hash);
    }
}

// Two units go into one block without loss, also when one of them is above
// U+10FFFF: texts that differ only in the bits where the units of a pair
// would overlap if merely shifted side by side hash apart.
TEST(HashRuleKeySeeded, UnitsAboveU10FFFFKeepEveryBit) {
    if constexpr (!kWideWchar)
        GTEST_SKIP() << "wchar_t holds no value above U+10FFFF";
    const std::wstring a = Spelt({0x110000, 0x10});
    const std::wstring b = Spelt({0x110000, 0x01});
    const std::wstring c = Spelt({0x10, 0x110000});
    for (const std::uint64_t seed : {NewRuleKeySeed(), std::uint64_t{0x0123456789ABCDEFu}}) {
        const std::set<std::uint64_t> hashes = {
            HashRuleKeySeeded(a.c_str(), seed), HashRuleKeySeeded(b.c_str(), seed),
            HashRuleKeySeeded(c.c_str(), seed), HashRuleKeySeeded(kAbove.c_str(), seed)};
        EXPECT_EQ(hashes.size(), 4u);
    }
}

}  // namespace
