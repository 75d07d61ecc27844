// SPDX-License-Identifier: MIT
// The wildcard test over normalised code points, both ways the matcher
// takes (by pieces, by retries) and the choice between them: the cases
// where cutting the pattern at its stars and placing each piece at its
// leftmost place can go wrong, checked by hand; then small and long
// patterns checked against a table of which pattern prefix matches which
// text prefix.
#include "platform/projectlib/WildcardMatch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/AllocationFailure.h"

namespace {

using GS2BillCommonToolkit::WildcardMatch;

std::u32string Rep(const std::u32string& unit, std::size_t count) {
    std::u32string out;
    for (std::size_t i = 0; i < count; ++i)
        out += unit;
    return out;
}

// Code points as U+XXXX, for a failure's message.
std::string Show(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "<%X>", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return out;
}

bool Matches(const std::u32string& pattern, const std::u32string& text) {
    return WildcardMatch(pattern.data(), pattern.size(), text.data(), text.size());
}

// Whether both ways the matcher can take give the answer expected, each
// named in the failure.
::testing::AssertionResult BothWaysAnswer(bool expected, const std::u32string& pattern,
                                          const std::u32string& text) {
    const bool byPieces = GS2BillCommonToolkit::WildcardMatchByPieces(
        pattern.data(), pattern.size(), text.data(), text.size());
    const bool byRetries = GS2BillCommonToolkit::WildcardMatchByRetries(
        pattern.data(), pattern.size(), text.data(), text.size());
    if (byPieces == expected && byRetries == expected && Matches(pattern, text) == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pattern \"" << Show(pattern) << "\", text \"" << Show(text) << "\": expected "
           << expected << ", by pieces " << byPieces << ", by retries " << byRetries;
}

// row[j] after pattern prefix i: whether it matches the first j code points.
bool ReferenceMatch(const std::u32string& pattern, const std::u32string& text) {
    std::vector<bool> row(text.size() + 1, false);
    row[0] = true;
    for (const char32_t c : pattern) {
        std::vector<bool> next(text.size() + 1, false);
        for (std::size_t j = 0; j <= text.size(); ++j) {
            if (c == U'*')
                next[j] = row[j] || (j > 0 && next[j - 1]);
            else if (j > 0)
                next[j] = row[j - 1] && (c == U'?' || c == text[j - 1]);
        }
        row.swap(next);
    }
    return row[text.size()];
}

struct Row {
    std::u32string pattern;
    std::u32string text;
    bool matches;
};

const std::u32string a62 = Rep(U"a", 62);
const std::u32string a63 = Rep(U"a", 63);
const std::u32string a100 = Rep(U"a", 100);

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // The first and the last piece are anchored and must not overlap.
        {U"a*a", U"a", false},
        {U"a*a", U"aa", true},
        {U"ab*bc", U"abc", false},
        {U"ab*bc", U"abbc", true},
        {U"*ab", U"abab", true},
        {U"*ab", U"abba", false},
        {U"ab*", U"aab", false},
        // A middle piece must fit between them, after the one before.
        {U"*ab*b", U"ab", false},
        {U"*ab*b", U"abb", true},
        {U"a*b*a", U"aba", true},
        {U"a*b*a", U"ab", false},
        {U"*ab*ab", U"abab", true},
        {U"*ab*ab", U"aab", false},
        {U"*aba*aba*", U"ababa", false},
        {U"*aba*aba*", U"abaaba", true},
        {U"x*aa*aa*y", U"xaaay", false},
        {U"x*aa*aa*y", U"xaaaay", true},
        // Leftmost places that a naive search passes by.
        {U"*abcabd*", U"abcabcabd", true},
        {U"*aab*", U"aaab", true},
        {U"*aabaab*", U"aabaaabaab", true},
        {U"*ba*", U"bbba", true},
        {U"*zyx*", U"zzyzyx", true},
        {U"*abab*", U"abacabax", false},
        // Empty pieces between stars in a row.
        {U"a**b", U"ab", true},
        {U"***", U"", true},
        {U"**a**", U"bab", true},
        {U"**a**", U"bbb", false},
        {U"a***", U"b", false},
        {U"*?**?*", U"x", false},
        {U"*?**?*", U"xy", true},
        // Pieces with `?`, in the middle and at the ends.
        {U"*a?c*", U"xxabcx", true},
        {U"*a?c*", U"acc", true},
        {U"*a?c*", U"ac", false},
        {U"*?a*", U"a", false},
        {U"*??*", U"a", false},
        {U"*a?a?a*", U"aaaaba", true},
        {U"*a?a?a*", U"aabaa", false},
        {U"?*?", U"?", false},
        {U"*?b?*", U"bbb", true},
        // A text's wildcards are plain code points, also inside pieces.
        {U"*a?c*", U"a*c", true},
        {U"*a*c", U"a*c", true},
        {U"*b*", U"*", false},
        // Pieces with `?` at the bit-parallel search's limit of 64 and past it.
        {U"*?" + a62 + U"b*", U"x" + a62 + U"b", true},
        {U"*?" + a62 + U"b*", a62 + U"bc", false},
        {U"*?" + a62 + U"b*", a100 + U"b" + a100, true},
        {U"*?" + a63 + U"b*", U"x" + a63 + U"b", true},
        {U"*?" + a63 + U"b*", a63 + U"b", false},
        {U"*" + a63 + U"?*", Rep(U"a", 64), true},
        {U"*" + a63 + U"?*", a63, false},
        {U"*" + Rep(U"a?", 40) + U"*", Rep(U"ab", 40), true},
        {U"*" + Rep(U"a?", 40) + U"*", Rep(U"ab", 39) + U"bb", false},
        // Long pieces without `?`, periodic or not.
        {U"*" + a100 + U"b*", Rep(U"a", 300), false},
        {U"*" + a100 + U"b*", Rep(U"a", 200) + U"baaaaa", true},
        {U"*" + a100 + U"b*", Rep(U"a", 99) + U"b" + a100 + U"b", true},
        {U"*" + Rep(U"ab", 40) + U"a*", Rep(U"ab", 100), true},
        {U"*" + Rep(U"ab", 40) + U"a*", Rep(U"ab", 40), false},
        {U"*" + Rep(U"ab", 40) + U"a*", Rep(U"ab", 39) + U"b" + Rep(U"ab", 41), true},
        {U"*b" + a100 + U"*", Rep(U"ba", 200), false},
        {U"*b" + a100 + U"*", U"b" + a63 + U"b" + a100, true},
        // Supplementary code points and lone surrogates are one code point each.
        {U"*\U00020000?*", U"a\U00020000\U00020001b", true},
        {U"*\U00020000?*", U"a\U00020000", false},
        {U"*\U00020000\U00020001*", U"\U00020000\U00020000\U00020001", true},
        {U"*\xD840*", U"\U00020000", false},
        {U"*\xD840?\xDC00*", U"\xD840\U00020000\xDC00", true},
        {U"*?" + Rep(U"\U00020000", 62) + U"\xDC00*",
         U"\xD840" + Rep(U"\U00020000", 62) + U"\xDC00", true},
    };
    return rows;
}

TEST(WildcardMatch, PlacesEachPieceAfterTheOneBeforeBetweenTheAnchoredEnds) {
    for (const Row& row : Rows()) {
        EXPECT_TRUE(BothWaysAnswer(row.matches, row.pattern, row.text));
        EXPECT_EQ(ReferenceMatch(row.pattern, row.text), row.matches)  // the table itself
            << Show(row.pattern) << " against " << Show(row.text);
    }
}

// Every pattern of up to five code points of a, b, ? and * against every
// text of up to six a's and b's.
TEST(WildcardMatch, AgreesWithTheReferenceOnEverySmallPattern) {
    const std::u32string symbols = U"ab?*";
    std::vector<std::u32string> patterns = {U""};
    std::vector<std::u32string> texts = {U""};
    for (std::size_t i = 0; i < patterns.size() && patterns[i].size() < 5; ++i) {
        for (const char32_t c : symbols)
            patterns.push_back(patterns[i] + c);
    }
    for (std::size_t i = 0; i < texts.size() && texts[i].size() < 6; ++i) {
        texts.push_back(texts[i] + U'a');
        texts.push_back(texts[i] + U'b');
    }
    for (const std::u32string& pattern : patterns) {
        for (const std::u32string& text : texts) {
            EXPECT_TRUE(BothWaysAnswer(ReferenceMatch(pattern, text), pattern, text));
        }
    }
}

// Long pieces with and without `?` around the search's limit of 64, made of
// few code points so that they are periodic or nearly so, against texts
// made of the same pieces with a few code points changed.
TEST(WildcardMatch, AgreesWithTheReferenceOnLongNearlyPeriodicPieces) {
    std::mt19937 random(20240611);
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const std::size_t lengths[] = {1, 2, 3, 7, 31, 63, 64, 65, 66, 100, 130};
    for (int round = 0; round < 400; ++round) {
        std::vector<std::u32string> pieces;
        const std::size_t count = 1 + below(4);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t size = lengths[below(std::size(lengths))];
            const std::size_t period = 1 + below(4);
            std::u32string unit;
            for (std::size_t i = 0; i < period; ++i)
                unit += static_cast<char32_t>(U'a' + below(2));
            std::u32string piece = Rep(unit, size).substr(0, size);
            for (std::size_t changes = below(3); changes > 0; --changes)
                piece[below(size)] = below(3) == 0 ? U'?' : static_cast<char32_t>(U'a' + below(3));
            pieces.push_back(piece);
        }
        std::u32string pattern = below(2) == 0 ? U"" : U"*";
        std::u32string text;
        for (const std::u32string& piece : pieces) {
            pattern += piece + U"*";
            for (std::size_t copies = below(3); copies > 0; --copies)
                text += piece;
            text += static_cast<char32_t>(U'a' + below(3));
        }
        if (below(2) == 0)
            pattern.pop_back();
        for (char32_t& c : text) {
            if (c == U'?' || below(40) == 0)
                c = static_cast<char32_t>(U'a' + below(3));
        }
        ASSERT_TRUE(BothWaysAnswer(ReferenceMatch(pattern, text), pattern, text));
    }
}

// The lookups call the matcher for every wildcard entry they try: it keeps
// no table on the heap, whatever the length of a piece.
TEST(WildcardMatch, NeverAllocatesWhateverThePieces) {
    const std::u32string text = Rep(U"ab", 5000);
    const std::vector<std::u32string> patterns = {
        U"*" + Rep(U"ab", 2000) + U"c",  // anchored at the end
        U"*" + Rep(U"ab", 2000) + U"c*",
        U"*" + Rep(U"ab", 30) + U"?c*",
        U"*" + Rep(U"ab", 300) + U"?c*",
    };
    const long before = qvtest::AllocationCount();
    for (const std::u32string& pattern : patterns)
        EXPECT_FALSE(Matches(pattern, text));
    EXPECT_EQ(qvtest::AllocationCount(), before);
}

}  // namespace
