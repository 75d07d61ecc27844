// SPDX-License-Identifier: MIT
// The two lookups of CCatalogRulesManager as the host calls them, and the
// literal scans that define their answers.
#include "rules/CCatalogRulesManager.h"
#include "rules/LiteralLookup.h"

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;

ICatalogRuleOneItem* CCatalogRulesManager::FindCatalogRuleOneItem(const CString& key) {
    const RuleOneEntry* entry = FindRuleOneEntry(key);
    return entry ? entry->Item() : nullptr;
}

ICatalogRuleTwoItem* CCatalogRulesManager::FindCatalogRuleTwoItem(const CString& key) {
    const RuleTwoEntry* entry = FindRuleTwoEntry(key);
    return entry ? entry->Item() : nullptr;
}

const CCatalogRulesManager::RuleOneEntry* CCatalogRulesManager::FindRuleOneEntryLiteral(
    const CString& key) const {
    return rulelookup::LiteralRuleOne(m_ruleOne, key);
}

const CCatalogRulesManager::RuleTwoEntry* CCatalogRulesManager::FindRuleTwoEntryLiteral(
    const CString& key) const {
    return rulelookup::LiteralRuleTwo(m_ruleTwo, key);
}
