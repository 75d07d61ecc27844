// SPDX-License-Identifier: MIT
// The parts API_IsMHMatch is made of, for callers that normalise a stored
// segment once and test it against many queries. Combined as API_IsMHMatch
// combines them they give its answers exactly:
//   IsMHMatch(query, pattern) ==
//       HasWildcard(pattern) ? WildcardMatch(Normalised(pattern), Normalised(query))
//                            : Normalised(pattern) == Normalised(query)
// where Normalised is the sequence of code points a FoldingReader reads.
// Pure functions without state; any thread.
#ifndef QVZJQD2YS_PROJECTLIB_MATCH_PARTS_H
#define QVZJQD2YS_PROJECTLIB_MATCH_PARTS_H

#include <cstdint>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "platform/classlib/CodePoints.h"
#include "platform/projectlib/FoldingReader.h"
#include "platform/projectlib/SegmentViews.h"
#include "platform/projectlib/WildcardMatch.h"

namespace GS2BillCommonToolkit {

// Whether pattern holds a unit that normalises to `*` or `?`: U+002A,
// U+003F, U+FF0A or U+FF1F. Such a pattern is matched as a wildcard.
bool HasWildcard(TextView pattern) noexcept;

// Whether a and b normalise to the same code points; stops at the first
// difference and never allocates.
bool FoldedEqual(TextView a, TextView b) noexcept;

// Normalised(text) as a text, for showing people what the matcher compared:
// each code point one unit where wchar_t is 32 bits wide, a code point above
// U+FFFF a surrogate pair where it is 16. So two texts without wildcards
// match exactly when their normalised texts are equal. The matcher never
// builds it. Raises std::bad_alloc when memory runs out.
CString NormalisedText(const CString& text);

// Reads the segments of text (SegmentCursor's) as the matcher sees them, in
// one pass and without allocating: for each segment in order, first
// sink.CodePoint(c) for every code point of its normalised text (what a
// FoldingReader over the segment reads), then sink.EndSegment(segment,
// wildcard), segment being the segment as it stands and wildcard
// HasWildcard(segment). Returns the number of segments.
// Whether unit is a code point of its own that normalisation leaves as it
// is, is no wildcard and is never trimmed. A unit for which this is false
// may still stand for itself; it just takes the longer way.
inline bool StandsForItself(wchar_t unit) noexcept {
    const auto c = static_cast<std::uint32_t>(unit);
    return (c > U'Z' && c < 0xD800 && c != 0x3000) || (c >= U'0' && c <= U'9');
}

template <class Sink>
int ReadNormalisedSegments(TextView text, wchar_t separator, Sink& sink) {
    if (text.length <= 0)
        return 0;
    const wchar_t* p = text.text;
    const wchar_t* const end = p + text.length;
    const wchar_t* start = p;         // of the current segment
    const wchar_t* blanks = nullptr;  // trimmable units held back, not yet known to be inner
    bool begun = false;               // a unit that is not trimmed has been read
    bool wildcard = false;
    int count = 0;
    for (;;) {
        // Most units of a key (CJK ideographs, lower-case letters, digits)
        // stand for themselves: no folding, no pair, no wildcard, nothing to
        // trim. They are taken in a tight run while no blanks are held back.
        if (!blanks) {
            const wchar_t* const run = p;
            while (p != end && *p != separator && StandsForItself(*p)) {
                sink.CodePoint(static_cast<char32_t>(*p));
                ++p;
            }
            begun = begun || p != run;
        }
        if (p == end || *p == separator) {
            // Units held back trail the segment: they are trimmed.
            sink.EndSegment(TextView{start, static_cast<int>(p - start)}, wildcard);
            ++count;
            if (p == end)
                return count;
            start = ++p;
            blanks = nullptr;
            begun = false;
            wildcard = false;
            continue;
        }
        const wchar_t* const here = p;
        auto c = static_cast<std::uint32_t>(*p);
        if (!StandsForItself(*p)) {
            if (FoldingReader::IsTrimmed(*p)) {
                if (begun && !blanks)
                    blanks = p;
                ++p;
                continue;
            }
            if (classlib::IsHighSurrogate(c) && p + 1 != end) {
                const auto low = static_cast<std::uint32_t>(p[1]);
                if (classlib::IsLowSurrogate(low)) {
                    c = classlib::JoinSurrogates(c, low);
                    ++p;
                }
            }
            c = FoldingReader::Fold(static_cast<char32_t>(c));
            // Only `*`, `?`, U+FF0A and U+FF1F normalise to a wildcard.
            wildcard = wildcard || c == U'*' || c == U'?';
        }
        // Blanks followed by more text are inner: they count after all.
        if (blanks) {
            for (const wchar_t* b = blanks; b != here; ++b)
                sink.CodePoint(FoldingReader::Fold(static_cast<char32_t>(*b)));
            blanks = nullptr;
        }
        begun = true;
        sink.CodePoint(static_cast<char32_t>(c));
        ++p;
    }
}

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_MATCH_PARTS_H
