// SPDX-License-Identifier: MIT
// Lookups answered from tables prepared at the end of each load.
#include "rules/CCatalogRulesManager.h"
#include "rules/LiteralLookup.h"
#include "rules/PreparedLookup.h"

struct CCatalogRulesManager::LookupTables {
    explicit LookupTables(const CCatalogRulesManager& manager)
        : ruleOne(manager.m_ruleOne), ruleTwo(manager.m_ruleTwo) {}

    PreparedRuleOne<RuleOneIndex> ruleOne;
    PreparedRuleTwo<RuleTwoIndex> ruleTwo;
};

void CCatalogRulesManager::LookupTablesDeleter::operator()(LookupTables* tables) const noexcept {
    delete tables;
}

void CCatalogRulesManager::PrepareLookupTables() {
    // Built aside and installed whole: if building runs out of memory the
    // manager has no tables and answers through the literal scan.
    m_tables.reset();
    m_tables.reset(new LookupTables(*this));
}

const CCatalogRulesManager::RuleOneEntry* CCatalogRulesManager::FindRuleOneEntry(
    const CString& key) const {
    return m_tables ? m_tables->ruleOne.Find(key) : FindRuleOneEntryLiteral(key);
}

const CCatalogRulesManager::RuleTwoEntry* CCatalogRulesManager::FindRuleTwoEntry(
    const CString& key) const {
    return m_tables ? m_tables->ruleTwo.Find(key) : FindRuleTwoEntryLiteral(key);
}

LocatedEntry<CCatalogRulesManager::RuleOneEntry> CCatalogRulesManager::LocateRuleOneEntry(
    const CString& key) const {
    return m_tables ? m_tables->ruleOne.Locate(key) : rulelookup::LocateRuleOne(m_ruleOne, key);
}

LocatedEntry<CCatalogRulesManager::RuleTwoEntry> CCatalogRulesManager::LocateRuleTwoEntry(
    const CString& key) const {
    return m_tables ? m_tables->ruleTwo.Locate(key) : rulelookup::LocateRuleTwo(m_ruleTwo, key);
}
