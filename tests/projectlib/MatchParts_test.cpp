// The one-pass reader of normalised segments gives what the matcher's own
// pieces give: the segments of SegmentCursor, the code points of a
// FoldingReader over each, and HasWildcard of each.
#include "platform/projectlib/MatchParts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using GS2BillCommonToolkit::FoldingReader;
using GS2BillCommonToolkit::HasWildcard;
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

TEST(ReadNormalisedSegments, ReadsWhatTheMatchersPiecesRead) {
    const std::wstring units[] = {L"a",      L"Z",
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
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::wstring text;
        for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n)
            text +=
                units[std::uniform_int_distribution<std::size_t>(0, std::size(units) - 1)(random)];
        ASSERT_EQ(InOnePass(text), ByPieces(text)) << "round " << round;
    }
}

}  // namespace
