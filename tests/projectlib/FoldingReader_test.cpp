// SPDX-License-Identifier: MIT
#include "platform/projectlib/FoldingReader.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "QvZjQd2YsRuleLib/CString.h"
#include "platform/classlib/Utf8.h"

using GS2BillCommonToolkit::FoldingReader;

namespace {

std::vector<char32_t> ReadAll(const wchar_t* text, int length) {
    FoldingReader reader(text, length);
    std::vector<char32_t> out;
    while (!reader.AtEnd())
        out.push_back(reader.Next());
    return out;
}

struct NormaliseRow {
    const wchar_t* text;
    std::vector<char32_t> codePoints;
};

TEST(FoldingReader, NormalisesToTheSameCodePointsOnEveryPlatform) {
    // U+3000 is trimmed at the ends but becomes a plain space inside. U+FF01 to U+FF5E drop by
    // 0xFEE0, so U+FF21 becomes A and then a, while their neighbours U+FF00 and U+FF5F stay.
    const std::vector<NormaliseRow> rows = {
        {L"", {}},
        {L" \t\r\n\x3000", {}},
        {L"  ＡＢｃ\t", {U'a', U'b', U'c'}},
        {L"A\x3000Z", {U'a', U' ', U'z'}},
        {L"\xFF01\xFF5E\xFF00\xFF5F", {U'!', U'~', 0xFF00, 0xFF5F}},
        {L"＊？", {U'*', U'?'}},
        {L"\U00020000", {0x20000}},
        {L"\xD840\xDC00", {0x20000}},
        {L"\xDBFF\xDFFF", {0x10FFFF}},
        {L"\xDC00\xD840", {0xDC00, 0xD840}},
        {L"\xD840 ", {0xD840}},
        {L" \xDC80", {0xDC80}},
    };
    for (const NormaliseRow& row : rows) {
        SCOPED_TRACE(classlib::ToUtf8(CString(row.text)));
        EXPECT_EQ(ReadAll(row.text, static_cast<int>(std::wcslen(row.text))), row.codePoints);
    }
}

TEST(FoldingReader, KeepsZeroUnitsInsideTheGivenLength) {
    // The length ends the text, not the zero: wcslen would give 2 here and lose the b.
    const wchar_t units[] = {L' ', L'A', L'\0', L'b', L' '};
    EXPECT_EQ(ReadAll(units, 5), (std::vector<char32_t>{U'a', 0, U'b'}));
}

TEST(FoldingReader, NullOrNegativeLengthReadsAsEmpty) {
    EXPECT_TRUE(FoldingReader(nullptr, 5).AtEnd());
    EXPECT_TRUE(FoldingReader(L"abc", -1).AtEnd());
}

// A pair cut by the given length is a lone surrogate, not a read past it.
TEST(FoldingReader, StopsAtTheGivenLengthInsideAPair) {
    const wchar_t units[] = {L'a', static_cast<wchar_t>(0xD840), static_cast<wchar_t>(0xDC00)};
    EXPECT_EQ(ReadAll(units, 2), (std::vector<char32_t>{U'a', 0xD840}));
}

}  // namespace
