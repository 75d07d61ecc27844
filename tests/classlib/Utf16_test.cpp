#include "platform/classlib/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string Utf16(const wchar_t* text) {
    std::u16string units;
    classlib::ForEachUtf16Unit(text, [&](char16_t unit) { units.push_back(unit); });
    return units;
}

int Sign(int n) {
    return (n > 0) - (n < 0);
}

}  // namespace

TEST(Utf16, UnitsAreTheSameOnEveryPlatform) {
    EXPECT_EQ(Utf16(L"a变"), u"a变");
    EXPECT_EQ(Utf16(L"\U00020000"), std::u16string({0xD840, 0xDC00}));
    EXPECT_EQ(Utf16(L"x\U0010FFFFy"), std::u16string({u'x', 0xDBFF, 0xDFFF, u'y'}));
    EXPECT_EQ(Utf16(L"\xDC80"), std::u16string({0xDC80}));
    EXPECT_EQ(Utf16(L""), u"");
    EXPECT_EQ(Utf16(nullptr), u"");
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
        SCOPED_TRACE(testing::PrintToString(Utf16(row.a)) + " vs " +
                     testing::PrintToString(Utf16(row.b)));
        EXPECT_EQ(Sign(classlib::CompareUtf16(row.a, row.b)), row.sign);
        EXPECT_EQ(Sign(classlib::CompareUtf16(row.b, row.a)), -row.sign);
    }
}
