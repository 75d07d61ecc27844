// SPDX-License-Identifier: MIT
#include "platform/projectlib/MatchText.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using GS2BillCommonToolkit::MatchText;

namespace {

std::vector<char32_t> CodePoints(const MatchText& text) {
    return std::vector<char32_t>(text.Data(), text.Data() + text.Size());
}

TEST(MatchText, HoldsTheNormalisedCodePoints) {
    const wchar_t* text = L" Ａ\U00020000ｂ*\x3000";
    const MatchText held(text, static_cast<int>(std::wcslen(text)));
    EXPECT_EQ(CodePoints(held), (std::vector<char32_t>{U'a', 0x20000, U'b', U'*'}));
}

TEST(MatchText, TextLongerThanInlineBufferKeepsEveryCodePoint) {
    // Each full-width letter gives one code point, so the held text itself outgrows the inline
    // capacity threefold. The pair-sized character and the trimmed space then test the tail.
    std::wstring units(MatchText::kInlineCapacity * 3, L'Ｑ');
    units += L"\U00020000 ";
    const MatchText held(units.c_str(), static_cast<int>(units.size()));
    std::vector<char32_t> expected(MatchText::kInlineCapacity * 3, U'q');
    expected.push_back(0x20000);
    EXPECT_EQ(CodePoints(held), expected);
}

}  // namespace
