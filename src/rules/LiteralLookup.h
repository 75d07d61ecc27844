// The two lookups as literal scans of an index: every entry in iteration
// order, its key split and matched segment by segment through the sibling
// library, the catch-all segment tested through the framework. These scans
// define every answer; faster ways of computing them are held against them.
//
// Index is a RuleItemMap. Read-only: any number of threads may scan one index
// at once while nothing changes it. Raises what the sibling library raises
// (std::bad_alloc).
#ifndef QVZJQD2YS_RULES_LITERAL_LOOKUP_H
#define QVZJQD2YS_RULES_LITERAL_LOOKUP_H

#include "CSimpleArray.h"
#include "CString.h"
#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "rules/RuleKeys.h"

namespace rulelookup {

// The catch-all segment of a rule-two key.
inline constexpr const wchar_t* kCatchAllSegment = L"other";

// The first entry whose m segments all match the key's first m; null when
// none does, or when an entry with more segments than the key comes first.
template <class Index>
const typename Index::Entry* LiteralRuleOne(const Index& index, const CString& key) {
    using GS2BillCommonToolkit::API_GetValueList;
    using GS2BillCommonToolkit::API_IsMHMatch;
    const CSimpleArray<CString> query = API_GetValueList(key, rulekeys::kSegmentSeparator);
    const int n = query.GetSize();
    if (index.EntryCount() == 0)
        return nullptr;
    for (const auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        const CString stored(entry->Key());
        const CSimpleArray<CString> segments =
            API_GetValueList(stored, rulekeys::kSegmentSeparator);
        const int m = segments.GetSize();
        // An entry longer than the query ends the whole search.
        if (m > n)
            return nullptr;
        int i = 0;
        while (i < m && API_IsMHMatch(query[i], segments[i]))
            ++i;
        if (i == m)
            return entry;
    }
    return nullptr;
}

// The first entry with as many segments as the key, all matching; failing
// that, the last entry at which a segment "other" was reached; else null.
template <class Index>
const typename Index::Entry* LiteralRuleTwo(const Index& index, const CString& key) {
    using GS2BillCommonToolkit::API_GetValueList;
    using GS2BillCommonToolkit::API_IsMHMatch;
    using vantor::commkit::DataConvert;
    const CSimpleArray<CString> query = API_GetValueList(key, rulekeys::kSegmentSeparator);
    const int n = query.GetSize();
    const typename Index::Entry* catchAll = nullptr;
    if (index.EntryCount() == 0)
        return nullptr;
    for (const auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        const CString stored(entry->Key());
        const CSimpleArray<CString> segments =
            API_GetValueList(stored, rulekeys::kSegmentSeparator);
        const int m = segments.GetSize();
        // Positions are compared while both lists last; an entry whose
        // segments run out before the query's does not match.
        int i = 0;
        for (; i < n && i < m; ++i) {
            // Tested before the match, so the entry is recorded even when
            // this or a later segment does not match.
            if (DataConvert::StringEqual(segments[i], kCatchAllSegment))
                catchAll = entry;
            if (!API_IsMHMatch(query[i], segments[i]))
                break;
        }
        if (i == n && m == n)
            return entry;
    }
    return catchAll;
}

}  // namespace rulelookup

#endif  // QVZJQD2YS_RULES_LITERAL_LOOKUP_H
