// SPDX-License-Identifier: MIT
// Key splitting and fuzzy matching, the two text operations the rule lookups
// call for every entry of an index.
//
// Both are free functions without state: any thread may call them at once on
// different texts. The only exception they raise is std::bad_alloc. The rules
// of the matcher, with examples, are in docs/matching.md.
#ifndef QVZJQD2YS_PROJECTLIB_PROJECT_TOOLKIT_H
#define QVZJQD2YS_PROJECTLIB_PROJECT_TOOLKIT_H

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace GS2BillCommonToolkit {

// The segments of text split at every separator, in order: "" gives none;
// any other text gives count(separator) + 1 segments, empty ones kept,
// nothing trimmed, so ";;" gives three empty segments and a segment's
// position always equals the number of separators before it. Raises
// std::bad_alloc when the array cannot grow: a short list would shift the
// positions, so it is never returned.
CSimpleArray<CString> API_GetValueList(const CString& text, wchar_t separator);

// True when pattern (a stored segment) matches the whole of query (the
// caller's segment). Both are first normalised alike: U+FF01..U+FF5E become
// U+0021..U+007E, U+3000 becomes U+0020, A..Z become a..z, and leading and
// trailing U+0020, U+0009, U+000A and U+000D are dropped. In the normalised
// pattern `*` matches any run of characters (also none), `?` exactly one,
// and every other character itself; so a full-width ＊ or ？ in the pattern
// is a wildcard too. The query's `*` and `?` are plain characters. A
// character is a code point: a surrogate pair counts as one, a lone
// surrogate as one, with the same answer whatever the width of wchar_t.
// Takes time at most proportional to the product of the two lengths. A
// pattern without wildcards is compared side by side with the query, without
// allocating; a pattern with wildcards allocates only for texts longer than
// MatchText's inline buffer, and raises std::bad_alloc if that fails.
bool API_IsMHMatch(const CString& query, const CString& pattern);

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_PROJECT_TOOLKIT_H
