// Key splitting and fuzzy matching.
#ifndef QVZJQD2YS_PROJECTLIB_PROJECT_TOOLKIT_H
#define QVZJQD2YS_PROJECTLIB_PROJECT_TOOLKIT_H

#include "CSimpleArray.h"
#include "CString.h"

namespace GS2BillCommonToolkit {

// The segments of text split at every separator, in order: "" gives none;
// any other text gives count(separator) + 1 segments, empty ones kept,
// nothing trimmed. Raises std::bad_alloc when the array cannot grow.
CSimpleArray<CString> API_GetValueList(const CString& text, wchar_t separator);

// True when pattern (a stored segment, with * and ? wildcards) matches the
// whole of query (the caller's segment), after both are normalised: full-width
// ASCII forms and the ideographic space to ASCII, ASCII letters to lower case,
// surrounding white space trimmed.
bool API_IsMHMatch(const CString& query, const CString& pattern);

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_PROJECT_TOOLKIT_H
