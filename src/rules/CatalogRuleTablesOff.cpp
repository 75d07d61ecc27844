// A build without prepared tables: every lookup is the literal scan.
#include "rules/CCatalogRulesManager.h"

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
