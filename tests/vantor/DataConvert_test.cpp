// SPDX-License-Identifier: MIT
#include "platform/vantor/DataConvert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vantor::commkit::DataConvert;

TEST(DataConvert, Text2BoolReadsTheTrueWordsOnly) {
    const struct {
        const wchar_t* text;
        bool expected;
    } kCases[] = {
        // the true words, in any ASCII case, with ASCII white space around
        {L"1", true},
        {L"true", true},
        {L"t", true},
        {L"yes", true},
        {L"y", true},
        {L"on", true},
        {L"是", true},
        {L"TRUE", true},
        {L"Yes", true},
        {L"oN", true},
        {L" \t1\r\n", true},
        {L"\v\fyes ", true},
        // everything else
        {nullptr, false},
        {L"", false},
        {L"   ", false},
        {L"0", false},
        {L"false", false},
        {L"no", false},
        {L"off", false},
        {L"2", false},
        {L"tru", false},
        {L"truee", false},
        {L"yes please", false},
        {L"t r u e", false},
        {L"否", false},
        {L"是的", false},
        {L"\u3000是", false},  // ideographic space is not ASCII white space
        {L"\uFF59es", false},  // fullwidth y does not fold
        {L"\u0130", false},    // nor does any letter beyond ASCII
    };
    for (const auto& c : kCases) {
        // PrintToString escapes control characters and those beyond ASCII, so rows that look
        // alike, such as fullwidth and plain letters, stay apart in a failure message.
        SCOPED_TRACE(c.text ? testing::PrintToString(std::wstring(c.text)) : "null");
        EXPECT_EQ(DataConvert::Text2Bool(c.text), c.expected);
    }
}

TEST(DataConvert, StringEqualComparesCodeUnitsExactly) {
    // Null equals the empty text but no other. Nothing is folded, trimmed or normalized: U+00E9
    // and e followed by U+0301 look the same yet differ.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        bool expected;
    } kCases[] = {
        {L"项目划分", L"项目划分", true},
        {L"abc", L"ABC", false},
        {L"abc", L"abc ", false},
        {L"", L"", true},
        {nullptr, L"", true},
        {nullptr, nullptr, true},
        {nullptr, L"a", false},
        {L"a", nullptr, false},
        {L"\u00E9", L"e\u0301", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.a ? c.a : L"<null>")) + " vs " +
                     testing::PrintToString(std::wstring(c.b ? c.b : L"<null>")));
        EXPECT_EQ(DataConvert::StringEqual(c.a, c.b), c.expected);
    }
}

}  // namespace
