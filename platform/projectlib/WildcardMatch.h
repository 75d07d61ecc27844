// SPDX-License-Identifier: MIT
// The wildcard test of the matcher, over normalised code points.
#ifndef QVZJQD2YS_PROJECTLIB_WILDCARD_MATCH_H
#define QVZJQD2YS_PROJECTLIB_WILDCARD_MATCH_H

#include <cstddef>

#include "platform/projectlib/MatchText.h"

namespace GS2BillCommonToolkit {

// True when the patternSize code points of pattern match the whole of the
// textSize code points of text: in pattern `*` matches any run of code
// points (also none), `?` exactly one, any other code point itself; in text
// every code point is literal. Never allocates.
//
// Cost: at most a few thousand steps while the product of the two sizes is
// small, as with segments of ordinary keys. Beyond that the stars cut the
// pattern into pieces, and the time is proportional to patternSize +
// textSize when every piece between two stars either holds no `?` or is at
// most 64 code points long; a longer piece with `?` adds up to its length
// times textSize. So no pattern takes more than about patternSize times
// textSize steps, whatever the number of stars.
bool WildcardMatch(const char32_t* pattern, std::size_t patternSize, const char32_t* text,
                   std::size_t textSize) noexcept;

// The two ways WildcardMatch takes, which answer alike for every pattern
// and text; they are declared for the tests that hold them to it.
// ByRetries: a greedy scan that retries the last star met, at most
// patternSize times textSize steps, and the fewest for short texts.
bool WildcardMatchByRetries(const char32_t* pattern, std::size_t patternSize, const char32_t* text,
                            std::size_t textSize) noexcept;
// ByPieces: each piece between stars placed once, at its leftmost match,
// with the cost above.
bool WildcardMatchByPieces(const char32_t* pattern, std::size_t patternSize, const char32_t* text,
                           std::size_t textSize) noexcept;

inline bool WildcardMatch(const MatchText& pattern, const MatchText& text) noexcept {
    return WildcardMatch(pattern.Data(), pattern.Size(), text.Data(), text.Size());
}

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_WILDCARD_MATCH_H
