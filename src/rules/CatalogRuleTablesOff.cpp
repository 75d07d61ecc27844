// SPDX-License-Identifier: MIT
// A build without prepared tables: every lookup is the literal scan.
#include "index/RuleKeyDigest.h"
#include "rules/CCatalogRulesManager.h"
#include "rules/LiteralLookup.h"

// Empty but complete, since the deleter below deletes through a pointer to it.
struct CCatalogRulesManager::LookupTables {};

void CCatalogRulesManager::LookupTablesDeleter::operator()(LookupTables* tables) const noexcept {
    delete tables;
}

// Nothing needs refreshing after a load: each scan reads the index as it stands at the call.
void CCatalogRulesManager::PrepareLookupTables() {}

const CCatalogRulesManager::RuleOneEntry* CCatalogRulesManager::FindRuleOneEntry(
    const CString& key) const {
    return FindRuleOneEntryLiteral(key);
}

const CCatalogRulesManager::RuleTwoEntry* CCatalogRulesManager::FindRuleTwoEntry(
    const CString& key) const {
    return FindRuleTwoEntryLiteral(key);
}

LocatedEntry<CCatalogRulesManager::RuleOneEntry> CCatalogRulesManager::LocateRuleOneEntry(
    const CString& key) const {
    return rulelookup::LocateRuleOne(m_ruleOne, key);
}

LocatedEntry<CCatalogRulesManager::RuleTwoEntry> CCatalogRulesManager::LocateRuleTwoEntry(
    const CString& key) const {
    return rulelookup::LocateRuleTwo(m_ruleTwo, key);
}

// Literal scans need no digest of a stored key.
RuleKeyDigest DigestRuleKey(const wchar_t*, int, std::uint64_t) noexcept {
    return RuleKeyDigest();
}
