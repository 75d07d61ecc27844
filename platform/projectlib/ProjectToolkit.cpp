#include "platform/projectlib/ProjectToolkit.h"

#include <new>

#include "platform/projectlib/MatchText.h"
#include "platform/projectlib/WildcardMatch.h"

namespace GS2BillCommonToolkit {

namespace {

void AddOrThrow(CSimpleArray<CString>& segments, const CString& segment) {
    if (!segments.Add(segment))
        throw std::bad_alloc();
}

}  // namespace

CSimpleArray<CString> API_GetValueList(const CString& text, wchar_t separator) {
    CSimpleArray<CString> segments;
    if (text.IsEmpty())
        return segments;
    // Find answers -1 once start reaches the end, so a trailing separator
    // leaves one empty last segment. A text without separators is added as
    // itself and shares its buffer.
    int start = 0;
    for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
        AddOrThrow(segments, text.Mid(start, at - start));
        start = at + 1;
    }
    AddOrThrow(segments, text.Mid(start));
    return segments;
}

bool API_IsMHMatch(const CString& query, const CString& pattern) {
    const MatchText normalisedPattern(pattern.GetString(), pattern.GetLength());
    const MatchText normalisedQuery(query.GetString(), query.GetLength());
    if (!normalisedPattern.HasWildcard())
        return normalisedPattern.Equals(normalisedQuery);
    return WildcardMatch(normalisedPattern, normalisedQuery);
}

}  // namespace GS2BillCommonToolkit
