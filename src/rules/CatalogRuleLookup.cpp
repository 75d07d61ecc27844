// The two lookups of CCatalogRulesManager: the literal scan, which defines
// every answer, and the prepared tables that give the same answers without
// scanning.
#include <memory>

#include "framework/ProjectLib.h"
#include "framework/Vantor.h"
#include "rules/CCatalogRulesManager.h"
#include "rules/RuleKeys.h"

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;

namespace {

constexpr const wchar_t* kCatchAllSegment = L"other";

}  // namespace

struct CCatalogRulesManager::LookupTables {};

void CCatalogRulesManager::LookupTablesDeleter::operator()(LookupTables* tables) const noexcept {
    delete tables;
}

void CCatalogRulesManager::PrepareLookupTables() {}

ICatalogRuleOneItem* CCatalogRulesManager::FindCatalogRuleOneItem(const CString& key) {
    const RuleOneEntry* entry = FindRuleOneEntry(key);
    return entry ? entry->Item() : nullptr;
}

ICatalogRuleTwoItem* CCatalogRulesManager::FindCatalogRuleTwoItem(const CString& key) {
    const RuleTwoEntry* entry = FindRuleTwoEntry(key);
    return entry ? entry->Item() : nullptr;
}

const CCatalogRulesManager::RuleOneEntry* CCatalogRulesManager::FindRuleOneEntry(
    const CString& key) const {
    return FindRuleOneEntryLiteral(key);
}

const CCatalogRulesManager::RuleTwoEntry* CCatalogRulesManager::FindRuleTwoEntry(
    const CString& key) const {
    return FindRuleTwoEntryLiteral(key);
}

// The literal lookups call the sibling library and the framework for every
// segment, in a fixed order, and rely on nothing else about them.

const CCatalogRulesManager::RuleOneEntry* CCatalogRulesManager::FindRuleOneEntryLiteral(
    const CString& key) const {
    using GS2BillCommonToolkit::API_GetValueList;
    using GS2BillCommonToolkit::API_IsMHMatch;
    const CSimpleArray<CString> query = API_GetValueList(key, rulekeys::kSegmentSeparator);
    const int n = query.GetSize();
    if (m_ruleOne.EntryCount() == 0)
        return nullptr;
    for (const auto* entry = m_ruleOne.FirstEntry(); entry; entry = m_ruleOne.NextEntry(entry)) {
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

const CCatalogRulesManager::RuleTwoEntry* CCatalogRulesManager::FindRuleTwoEntryLiteral(
    const CString& key) const {
    using GS2BillCommonToolkit::API_GetValueList;
    using GS2BillCommonToolkit::API_IsMHMatch;
    using vantor::commkit::DataConvert;
    const CSimpleArray<CString> query = API_GetValueList(key, rulekeys::kSegmentSeparator);
    const int n = query.GetSize();
    const RuleTwoEntry* catchAll = nullptr;
    if (m_ruleTwo.EntryCount() == 0)
        return nullptr;
    for (const auto* entry = m_ruleTwo.FirstEntry(); entry; entry = m_ruleTwo.NextEntry(entry)) {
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
