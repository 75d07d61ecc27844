// SPDX-License-Identifier: MIT
// The one-pass reader of normalised segments gives what the matcher's own
// pieces give: the segments of SegmentCursor, the code points of a
// FoldingReader over each, and HasWildcard of each. The normalised text of a
// segment holds what a FoldingReader reads.
#include "platform/projectlib/MatchParts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using GS2BillCommonToolkit::FoldedEqual;
using GS2BillCommonToolkit::FoldingReader;
using GS2BillCommonToolkit::HasWildcard;
using GS2BillCommonToolkit::NormalisedText;
using GS2BillCommonToolkit::ReadNormalisedSegments;
using GS2BillCommonToolkit::SegmentCursor;
using GS2BillCommonToolkit::TextView;

struct Segment {
    std::u32string codePoints;
    std::wstring raw;
    bool wildcard;
    bool operator==(const Segment& o) const {
        return codePoints == o.codePoints && raw == o.raw && wildcard == o.wildcard;
    }
};

std::vector<Segment> ByPieces(const std::wstring& text) {
    std::vector<Segment> out;
    SegmentCursor cursor(TextView{text.data(), static_cast<int>(text.size())}, L';');
    for (TextView s; cursor.Next(s);) {
        Segment segment{U"", std::wstring(s.text, static_cast<std::size_t>(s.length)),
                        HasWildcard(s)};
        for (FoldingReader r(s.text, s.length); !r.AtEnd();)
            segment.codePoints += r.Next();
        out.push_back(segment);
    }
    return out;
}

std::vector<Segment> InOnePass(const std::wstring& text) {
    struct Sink {
        std::vector<Segment> out;
        std::u32string current;
        void CodePoint(char32_t c) { current += c; }
        void EndSegment(TextView s, bool wildcard) {
            out.push_back(Segment{current, std::wstring(s.text, static_cast<std::size_t>(s.length)),
                                  wildcard});
            current.clear();
        }
    } sink;
    const int count =
        ReadNormalisedSegments(TextView{text.data(), static_cast<int>(text.size())}, L';', sink);
    EXPECT_EQ(count, static_cast<int>(sink.out.size()));
    return sink.out;
}

// Texts of units that each take a path of their own through normalisation
// and splitting: folded, wildcard, trimmed, kept, separator, surrogate, zero.
std::wstring RandomText(std::mt19937& random) {
    static const std::wstring units[] = {L"a",      L"Z",
                                         L"\xFF21", L"\xFF5E",
                                         L"\xFF01", L"*",
                                         L"?",      L"\xFF0A",
                                         L"\xFF1F", L" ",
                                         L"\t",     L"\n",
                                         L"\r",     L"\x3000",
                                         L"\xA0",   L";",
                                         L"变",     L"\xD840",
                                         L"\xDC00", L"\xDBFF",
                                         L"\xDFFF", std::wstring(1, L'\0')};
    std::wstring text;
    for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n)
        text += units[std::uniform_int_distribution<std::size_t>(0, std::size(units) - 1)(random)];
    return text;
}

TEST(ReadNormalisedSegments, ReadsWhatTheMatchersPiecesRead) {
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        const std::wstring text = RandomText(random);
        ASSERT_EQ(InOnePass(text), ByPieces(text)) << "round " << round;
    }
}

std::u32string Normalised(const CString& text) {
    std::u32string out;
    for (FoldingReader r(text.GetString(), text.GetLength()); !r.AtEnd();)
        out += r.Next();
    return out;
}

// The text shown for a segment holds exactly the code points the matcher
// compares, so segments without wildcards match exactly when their shown
// texts are equal.
TEST(NormalisedText, HoldsTheCodePointsTheMatcherCompares) {
    std::mt19937 random(12);
    for (int round = 0; round < 20000; ++round) {
        const std::wstring a = RandomText(random);
        const std::wstring b = RandomText(random);
        const CString textA(a.data(), static_cast<int>(a.size()));
        const CString textB(b.data(), static_cast<int>(b.size()));
        const CString shownA = NormalisedText(textA);
        ASSERT_EQ(Normalised(shownA), Normalised(textA)) << "round " << round;
        ASSERT_EQ(shownA == NormalisedText(textB),
                  FoldedEqual(TextView{a.data(), static_cast<int>(a.size())},
                              TextView{b.data(), static_cast<int>(b.size())}))
            << "round " << round;
    }
}

TEST(NormalisedText, IsTheSameTextOnEveryPlatform) {
    EXPECT_EQ(NormalisedText(L" ＢＴ１１０１\x3000"), CString(L"bt1101"));
    EXPECT_EQ(NormalisedText(L"\xD840\xDC00?"), CString(L"\U00020000?"));
    EXPECT_EQ(NormalisedText(L"\U00020000"), CString(L"\U00020000"));
}

}  // namespace
