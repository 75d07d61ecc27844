// SPDX-License-Identifier: MIT
#include "inspect/UnreachedMatches.h"

#include "framework/ProjectLib.h"
#include "rules/RuleKeys.h"

namespace inspect {

namespace {

bool MatchesInFull(const CSimpleArray<CString>& query, const CString& stored, bool ruleTwo) {
    const CSimpleArray<CString> segments =
        GS2BillCommonToolkit::API_GetValueList(stored, rulekeys::kSegmentSeparator);
    const int m = segments.GetSize();
    if (ruleTwo ? m != query.GetSize() : m > query.GetSize())
        return false;
    for (int i = 0; i < m; ++i) {
        if (!GS2BillCommonToolkit::API_IsMHMatch(query[i], segments[i]))
            return false;
    }
    return true;
}

template <class Index>
std::vector<Place> After(const Index& index, bool ruleTwo, const CString& key, int position) {
    const CSimpleArray<CString> query =
        GS2BillCommonToolkit::API_GetValueList(key, rulekeys::kSegmentSeparator);
    std::vector<Place> out;
    int at = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        if (++at > position && MatchesInFull(query, entry->Key(), ruleTwo))
            out.push_back({at, entry->Key()});
    }
    return out;
}

}  // namespace

std::vector<Place> UnreachedMatches(const CCatalogRulesManager& manager, bool ruleTwo,
                                    const CString& key, int position) {
    return ruleTwo ? After(manager.RuleTwoEntries(), true, key, position)
                   : After(manager.RuleOneEntries(), false, key, position);
}

}  // namespace inspect
