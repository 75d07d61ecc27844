// SPDX-License-Identifier: MIT
#include "platform/projectlib/ProjectToolkit.h"

#include <new>
#include <string>

#include "platform/classlib/Utf8.h"
#include "platform/projectlib/MatchParts.h"
#include "platform/projectlib/MatchText.h"

namespace GS2BillCommonToolkit {

namespace {

void AddOrThrow(CSimpleArray<CString>& segments, const CString& segment) {
    if (!segments.Add(segment))
        throw std::bad_alloc();
}

}  // namespace

CSimpleArray<CString> API_GetValueList(const CString& text, wchar_t separator) {
    CSimpleArray<CString> segments;
    // A text without separators is added as itself and shares its buffer.
    const TextView whole{text.GetString(), text.GetLength()};
    ForEachSegment(whole, separator, [&](TextView segment) {
        // Equal lengths prove that no separator was found: "a;" has length 2, but its segments
        // have 1 and 0.
        AddOrThrow(segments,
                   segment.length == whole.length ? text : CString(segment.text, segment.length));
    });
    return segments;
}

bool API_IsMHMatch(const CString& query, const CString& pattern) {
    const TextView p{pattern.GetString(), pattern.GetLength()};
    const TextView q{query.GetString(), query.GetLength()};
    if (!HasWildcard(p))
        return FoldedEqual(p, q);
    const MatchText normalisedPattern(p.text, p.length);
    const MatchText normalisedQuery(q.text, q.length);
    // The pattern goes first here, the reverse of this function's own parameters; swapped, the
    // query's stars would act as wildcards.
    return WildcardMatch(normalisedPattern, normalisedQuery);
}

bool HasWildcard(TextView pattern) noexcept {
    for (int i = 0; i < pattern.length; ++i) {
        const wchar_t u = pattern.text[i];
        if (u == L'*' || u == L'?' || u == 0xFF0A || u == 0xFF1F)
            return true;
    }
    return false;
}

// Equality of the normalised texts, read side by side: most entries of an
// index differ from the query early, and this stops at the first difference.
bool FoldedEqual(TextView a, TextView b) noexcept {
    FoldingReader ra(a.text, a.length);
    FoldingReader rb(b.text, b.length);
    while (!ra.AtEnd() && !rb.AtEnd()) {
        if (ra.Next() != rb.Next())
            return false;
    }
    // One text may be a prefix of the other, so both must be used up: "ab" and "abc" differ only
    // here.
    return ra.AtEnd() && rb.AtEnd();
}

CString NormalisedText(const CString& text) {
    std::wstring units;
    for (FoldingReader reader(text.GetString(), text.GetLength()); !reader.AtEnd();) {
        wchar_t pair[2];
        units.append(pair, classlib::PutCodePoint(pair, reader.Next()));
    }
    return CString(units.data(), static_cast<int>(units.size()));
}

}  // namespace GS2BillCommonToolkit
