#include "platform/projectlib/ProjectToolkit.h"

#include <new>

#include "platform/projectlib/FoldingReader.h"
#include "platform/projectlib/MatchText.h"
#include "platform/projectlib/WildcardMatch.h"

namespace GS2BillCommonToolkit {

namespace {

void AddOrThrow(CSimpleArray<CString>& segments, const CString& segment) {
    if (!segments.Add(segment))
        throw std::bad_alloc();
}

// Whether the pattern holds a unit that normalises to `*` or `?`.
bool HasWildcard(const CString& pattern) noexcept {
    const wchar_t* units = pattern.GetString();
    for (int i = 0, n = pattern.GetLength(); i < n; ++i) {
        const wchar_t u = units[i];
        if (u == L'*' || u == L'?' || u == 0xFF0A || u == 0xFF1F)
            return true;
    }
    return false;
}

// Equality of the normalised texts, read side by side: most entries of an
// index differ from the query early, and this stops at the first difference.
bool FoldedEqual(const CString& a, const CString& b) noexcept {
    FoldingReader ra(a.GetString(), a.GetLength());
    FoldingReader rb(b.GetString(), b.GetLength());
    while (!ra.AtEnd() && !rb.AtEnd()) {
        if (ra.Next() != rb.Next())
            return false;
    }
    return ra.AtEnd() && rb.AtEnd();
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
    if (!HasWildcard(pattern))
        return FoldedEqual(pattern, query);
    const MatchText normalisedPattern(pattern.GetString(), pattern.GetLength());
    const MatchText normalisedQuery(query.GetString(), query.GetLength());
    return WildcardMatch(normalisedPattern, normalisedQuery);
}

}  // namespace GS2BillCommonToolkit
