// The wildcard test of the matcher, over normalised code points.
#ifndef QVZJQD2YS_PROJECTLIB_WILDCARD_MATCH_H
#define QVZJQD2YS_PROJECTLIB_WILDCARD_MATCH_H

#include "platform/projectlib/MatchText.h"

namespace GS2BillCommonToolkit {

// True when pattern matches the whole of text: in pattern `*` matches any
// run of code points (also none), `?` exactly one, any other code point
// itself; in text every code point is literal. At most Size() of pattern
// times Size() of text steps, whatever the number of stars.
bool WildcardMatch(const MatchText& pattern, const MatchText& text) noexcept;

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_WILDCARD_MATCH_H
