#include "platform/projectlib/MatchText.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "CString.h"
#include "platform/classlib/Utf8.h"

using GS2BillCommonToolkit::MatchText;

namespace {

std::vector<char32_t> CodePoints(const MatchText& text) {
    return std::vector<char32_t>(text.Data(), text.Data() + text.Size());
}

struct NormaliseRow {
    const wchar_t* text;
    std::vector<char32_t> codePoints;
    bool hasWildcard;
};

TEST(MatchText, NormalisesToTheSameCodePointsOnEveryPlatform) {
    const std::vector<NormaliseRow> rows = {
        {L"", {}, false},
        {L" \t\r\n\x3000", {}, false},
        {L"  ＡＢｃ\t", {U'a', U'b', U'c'}, false},
        {L"A\x3000Z", {U'a', U' ', U'z'}, false},
        {L"\xFF01\xFF5E\xFF00\xFF5F", {U'!', U'~', 0xFF00, 0xFF5F}, false},
        {L"＊？", {U'*', U'?'}, true},
        {L"\U00020000", {0x20000}, false},
        {L"\xD840\xDC00", {0x20000}, false},
        {L"\xDBFF\xDFFF", {0x10FFFF}, false},
        {L"\xDC00\xD840", {0xDC00, 0xD840}, false},
        {L"\xD840 ", {0xD840}, false},
        {L" \xDC80", {0xDC80}, false},
    };
    for (const NormaliseRow& row : rows) {
        SCOPED_TRACE(classlib::ToUtf8(CString(row.text)));
        const MatchText text(row.text, static_cast<int>(std::wcslen(row.text)));
        EXPECT_EQ(CodePoints(text), row.codePoints);
        EXPECT_EQ(text.HasWildcard(), row.hasWildcard);
    }
}

TEST(MatchText, KeepsZeroUnitsInsideTheGivenLength) {
    const wchar_t units[] = {L' ', L'A', L'\0', L'b', L' '};
    const MatchText text(units, 5);
    EXPECT_EQ(CodePoints(text), (std::vector<char32_t>{U'a', 0, U'b'}));
}

TEST(MatchText, NullOrNegativeLengthReadsAsEmpty) {
    EXPECT_EQ(MatchText(nullptr, 5).Size(), 0u);
    EXPECT_EQ(MatchText(L"abc", -1).Size(), 0u);
}

TEST(MatchText, TextLongerThanInlineBufferKeepsEveryCodePoint) {
    std::wstring units(MatchText::kInlineCapacity * 3, L'Ｑ');
    units += L"\U00020000 ";
    const MatchText text(units.c_str(), static_cast<int>(units.size()));
    std::vector<char32_t> expected(MatchText::kInlineCapacity * 3, U'q');
    expected.push_back(0x20000);
    EXPECT_EQ(CodePoints(text), expected);
}

}  // namespace
