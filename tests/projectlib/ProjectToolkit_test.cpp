// SPDX-License-Identifier: MIT
#include "platform/projectlib/ProjectToolkit.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/classlib/Utf8.h"
#include "support/AllocationSweep.h"

using GS2BillCommonToolkit::API_GetValueList;
using GS2BillCommonToolkit::API_IsMHMatch;

namespace {

std::string Show(const wchar_t* text) {
    return classlib::ToUtf8(CString(text));
}

std::vector<CString> ToVector(const CSimpleArray<CString>& segments) {
    std::vector<CString> out;
    for (int i = 0; i < segments.GetSize(); ++i)
        out.push_back(segments[i]);
    return out;
}

std::vector<CString> Texts(std::initializer_list<const wchar_t*> texts) {
    return std::vector<CString>(texts.begin(), texts.end());
}

CString Repeat(const wchar_t* unit, int count) {
    CString out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

struct SplitRow {
    const wchar_t* text;
    wchar_t separator;
    std::vector<CString> segments;
};

struct MatchRow {
    const wchar_t* pattern;
    const wchar_t* query;
    bool matches;
};

const std::vector<MatchRow>& MatchTable() {
    static const std::vector<MatchRow> rows = {
        // Literal patterns: folding of case and width, trimming at the ends.
        {L"BT1101", L" bt1101", true},
        {L"BT1101", L"ＢＴ１１０１", true},
        {L" BT1102", L"BT1102", true},
        {L"bt1101", L"BT1101\t\r\n", true},
        {L"\x3000"
         L"abc\x3000",
         L"abc", true},
        {L"a\x3000"
         L"b",
         L"a b", true},
        {L"ｚ～！", L"Z~!", true},
        {L"BT1101", L"BT110", false},
        {L"BT1101", L"BT11011", false},
        {L"a b", L"a  b", false},
        {L"\x00C4", L"\x00E4", false},  // only ASCII letters fold
        {L"\xFF5F", L"\x7F", false},    // just past the full-width range
        {L"a\xFF00", L"a", false},      // just before it
        {L"\x00A0"
         L"a",
         L"a", false},            // no-break space is not trimmed
        {L"a\x0B", L"a", false},  // nor is the vertical tab
        // Empty texts.
        {L"", L"", true},
        {L"", L" \t", true},
        {L"  ", L"", true},
        {L"", L"a", false},
        {L"a", L"", false},
        {L"*", L"", true},
        {L"?", L"", false},
        // Stars at the ends and in the middle, with backtracking.
        {L"换流站*", L"换流站一", true},
        {L"换流站*", L"换流站", true},
        {L"换流站*", L"一换流站", false},
        {L"*站", L"换流站", true},
        {L"*站", L"换流站一", false},
        {L"a*c", L"abbbc", true},
        {L"a*c", L"abbbd", false},
        {L"a*b*c", L"aXbYbZc", true},
        {L"*ab", L"aab", true},
        {L"a*ab", L"aab", true},
        {L"*a*", L"bbb", false},
        {L"**", L"anything", true},
        // Question marks, also at the end.
        {L"a?c", L"abc", true},
        {L"a?c", L"ac", false},
        {L"a?c", L"abbc", false},
        {L"ab?", L"abc", true},
        {L"ab?", L"ab", false},
        {L"*?", L"", false},
        {L"*?", L"x", true},
        {L"?*?", L"xy", true},
        // The query's wildcards are plain characters.
        {L"abc", L"a?c", false},
        {L"abc", L"a*", false},
        {L"a?c", L"a?c", true},
        {L"*", L"*x", true},
        {L"a*b", L"a*xb", true},
        {L"?", L"*", true},
        // Full-width wildcards normalise into wildcards in the pattern only.
        {L"ａ＊", L"abc", true},
        {L"ａ？ｃ", L"abc", true},
        {L"a*", L"ａ＊", true},
        {L"abc", L"ａ＊", false},
        {L"a?", L"a＊", true},
        // A character is a code point, the same for either width of wchar_t.
        {L"?", L"\U00020000", true},
        {L"??", L"\U00020000", false},
        {L"a?b", L"a\U00020000b", true},
        {L"\U00020000*", L"\U00020000\U00020001", true},
        {L"?", L"\xD840\xDC00", true},  // a pair spelt as two units
        {L"\xD840\xDC00", L"\U00020000", true},
        {L"?", L"\xD840", true},  // a lone surrogate
        {L"??",
         L"\xD840"
         L"x",
         true},
        {L"??", L"\xDC00\xD840", true},  // two lone surrogates
        {L"?", L"\xDC00\xD840", false},
    };
    return rows;
}

TEST(GetValueList, SplitsAtEverySeparatorKeepingEmptyAndSpacedSegments) {
    const std::vector<SplitRow> rows = {
        {L"", L';', {}},
        {L"a", L';', Texts({L"a"})},
        {L";", L';', Texts({L"", L""})},
        {L";;", L';', Texts({L"", L"", L""})},
        {L";a", L';', Texts({L"", L"a"})},
        {L"a;", L';', Texts({L"a", L""})},
        {L" a ; b ", L';', Texts({L" a ", L" b "})},
        {L"换流站;BT1101; BT1102", L';', Texts({L"换流站", L"BT1101", L" BT1102"})},
        {L"a;b,c", L',', Texts({L"a;b", L"c"})},
        {L"1;2;3;4;5;6", L';', Texts({L"1", L"2", L"3", L"4", L"5", L"6"})},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(Show(row.text));
        EXPECT_EQ(ToVector(API_GetValueList(row.text, row.separator)), row.segments);
    }
}

// A short list would shift every later position onto the wrong segment, so
// each failed allocation must surface as std::bad_alloc, and nothing leaks.
TEST(GetValueList, FailedAllocationRaisesBadAllocInsteadOfShortList) {
    const CString key(L"aa;bb;cc;dd;ee;ff;gg;hh;ii");
    const std::vector<CString> expected =
        Texts({L"aa", L"bb", L"cc", L"dd", L"ee", L"ff", L"gg", L"hh", L"ii"});
    const long failures =
        qvtest::FailEachAllocation(qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
            CSimpleArray<CString> segments;
            if (attempt.Run([&] { segments = API_GetValueList(key, L';'); }))
                segments = API_GetValueList(key, L';');
            return ToVector(segments) == expected;
        });
    EXPECT_GT(failures, 3);  // the segments and every growth of the array
}

TEST(IsMHMatch, MatchesWholeQueryAfterNormalisingBoth) {
    for (const MatchRow& row : MatchTable()) {
        SCOPED_TRACE("pattern \"" + Show(row.pattern) + "\", query \"" + Show(row.query) + "\"");
        EXPECT_EQ(API_IsMHMatch(row.query, row.pattern), row.matches);
    }
}

// Stars, question marks and literals each match themselves read literally.
TEST(IsMHMatch, EveryPatternMatchesItselfAsQuery) {
    for (const MatchRow& row : MatchTable()) {
        SCOPED_TRACE(Show(row.pattern));
        EXPECT_TRUE(API_IsMHMatch(row.pattern, row.pattern));
    }
}

// Texts well past the inline buffer, and patterns whose stars would take
// exponential time with naive backtracking.
TEST(IsMHMatch, ManyStarsAgainstLongTextsAnswerCorrectly) {
    const CString run = Repeat(L"a", 20000);
    EXPECT_FALSE(API_IsMHMatch(run, L"*a*a*a*a*a*b"));
    EXPECT_TRUE(API_IsMHMatch(run + L"b", L"*a*a*a*a*a*b"));
    EXPECT_TRUE(API_IsMHMatch(run, L"*a*a*a*a*a*"));
    EXPECT_FALSE(API_IsMHMatch(run, Repeat(L"*a", 300) + L"*b"));
    EXPECT_TRUE(API_IsMHMatch(run, Repeat(L"*a", 300) + L"*"));
    EXPECT_FALSE(API_IsMHMatch(Repeat(L"a", 299), Repeat(L"*a", 300) + L"*"));
    EXPECT_TRUE(API_IsMHMatch(Repeat(L"ab", 5000), L"*b?b*ab"));
    EXPECT_TRUE(API_IsMHMatch(Repeat(L"Ｘ", 1000), Repeat(L"x", 1000)));
    EXPECT_FALSE(API_IsMHMatch(Repeat(L"x", 1000), Repeat(L"x", 999) + L"y"));
}

// The lookups call the matcher for every entry of an index.
TEST(IsMHMatch, MatchesWithoutAllocatingUnlessLongTextsMeetAWildcard) {
    const CString query(L" ＢＴ１１０１ ");
    const CString literal(L"bt1101");
    const CString wildcard(L"bt*1");
    const CString longText = Repeat(L"x", 1000);
    const CString longLiteral = Repeat(L"X", 1000);
    const long before = qvtest::AllocationCount();
    EXPECT_TRUE(API_IsMHMatch(query, literal));
    EXPECT_TRUE(API_IsMHMatch(query, wildcard));
    EXPECT_TRUE(API_IsMHMatch(longText, longLiteral));
    EXPECT_EQ(qvtest::AllocationCount(), before);
}

}  // namespace
