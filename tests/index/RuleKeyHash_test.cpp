#include "index/RuleKeyHash.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
