// SPDX-License-Identifier: MIT
#include "platform/classlib/Utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Units = std::vector<std::uint32_t>;

Units UnitsOf(const wchar_t* text) {
    Units units;
    classlib::Utf16Units reader(text);
    for (std::uint32_t unit = 0; reader.Next(unit);)
        units.push_back(unit);
    return units;
}

// A text of the given wchar_t values, whatever they are.
std::wstring Spelt(std::initializer_list<std::uint32_t> values) {
    std::wstring text;
    for (const std::uint32_t value : values)
        text.push_back(static_cast<wchar_t>(value));
    return text;
}

int Sign(int n) {
    return (n > 0) - (n < 0);
}

struct Spelling {
    const char* name;
    std::wstring text;
    Units units;  // as every platform must read them
};

// BMP text, code points above U+FFFF (spelt either way), lone surrogates
// and, where wchar_t holds them, values above U+10FFFF: one unit each, of
// their own value as unsigned numbers, never cut to 16 bits.
std::vector<Spelling> Spellings() {
    std::vector<Spelling> rows = {
        {"ASCII", L"BT1", {u'B', u'T', u'1'}},
        {"Chinese", L"变电站", {0x53D8, 0x7535, 0x7AD9}},
        {"private use", L"\uE000", {0xE000}},
        {"U+FFFF", L"\uFFFF", {0xFFFF}},
        {"above U+FFFF", L"\U00020000", {0xD840, 0xDC00}},
        {"above U+FFFF as its units", Spelt({0xD840, 0xDC00}), {0xD840, 0xDC00}},
        {"U+10FFFF", L"x\U0010FFFFy", {u'x', 0xDBFF, 0xDFFF, u'y'}},
        {"lone low surrogate", Spelt({0xDC80}), {0xDC80}},
        {"lone high surrogate", Spelt({0xD800, u'a'}), {0xD800, u'a'}},
        {"empty", L"", {}},
    };
    if constexpr (sizeof(wchar_t) == 4) {
        rows.push_back({"U+110000", Spelt({0x110000}), {0x110000}});
        rows.push_back(
            {"above U+10FFFF, low bits of A", Spelt({u'x', 0x110041}), {u'x', 0x110041}});
        rows.push_back({"negative wchar_t", Spelt({0xFFFFFFFF}), {0xFFFFFFFF}});
    }
    return rows;
}

TEST(Utf16, UnitsAreTheSameOnEveryPlatform) {
    for (const Spelling& row : Spellings()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UnitsOf(row.text.c_str()), row.units);
        Units visited;
        classlib::ForEachUtf16Unit(row.text.c_str(),
                                   [&](std::uint32_t u) { visited.push_back(u); });
        EXPECT_EQ(visited, row.units);
    }
    EXPECT_EQ(UnitsOf(nullptr), Units());
    EXPECT_EQ(UnitsOf(L"ab\0c"), (Units{u'a', u'b'}));
}

// U+10000 and above are surrogate pairs in UTF-16, which sort below
// U+E000..U+FFFF: the order of UTF-16 units, not of code points.
TEST(Utf16, CompareOrdersByUtf16Units) {
    struct Row {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const std::vector<Row> rows = {
        {L"\U00010000", L"\uE000", -1},
        {L"\U0010FFFF", L"\uFFFF", -1},
        {L"\U00020000", L"\uFF21", -1},
        {L"\uD7FF", L"\U00010000", -1},
        {L"a\U00020000", L"a\uFFFD", -1},
        {L"\U00020000", L"\U00020001", -1},
        {L"\U00020000", L"\U00020000", 0},
        {L"ab", L"abc", -1},
        {L"", L"a", -1},
        {nullptr, L"", 0},
        {nullptr, L"a", -1},
        {L"项目划分", L"项目划分", 0},
        {L"B", L"a", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(UnitsOf(row.a)) + " vs " +
                     testing::PrintToString(UnitsOf(row.b)));
        EXPECT_EQ(Sign(classlib::CompareUtf16(row.a, row.b)), row.sign);
        EXPECT_EQ(Sign(classlib::CompareUtf16(row.b, row.a)), -row.sign);
    }
}

// Comparison and the listing order read the same units as every other
// user: each pair of spellings compares as their expected units do.
TEST(Utf16, ComparisonAndListingOrderFollowTheUnits) {
    const std::vector<Spelling> rows = Spellings();
    for (const Spelling& a : rows) {
        for (const Spelling& b : rows) {
            SCOPED_TRACE(std::string(a.name) + " vs " + b.name);
            const int expected = a.units < b.units ? -1 : (b.units < a.units ? 1 : 0);
            EXPECT_EQ(Sign(classlib::CompareUtf16(a.text.c_str(), b.text.c_str())), expected);
            EXPECT_EQ(classlib::Utf16Less(a.text.c_str(), b.text.c_str()), expected < 0);
        }
    }
}

}  // namespace
