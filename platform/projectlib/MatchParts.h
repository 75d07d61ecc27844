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

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_MATCH_PARTS_H
