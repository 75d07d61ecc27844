// SPDX-License-Identifier: MIT
// CCatalogRulesManager: the rules manager of a project-division catalogue
// rule file. It reads the file's root element into two key indexes and
// answers the host's lookups as a scan of them in iteration order would.
//
// Owns every rule item its indexes hold; the items it hands out are borrowed
// and stay valid until their key is filed again, the next load of a known
// category, or the manager's destruction.
//
// Threads: loads (OpenRuleFile, LoadXmdx, ClearRules) and destruction run
// one at a time and overlap nothing else. Between them the manager is
// read-only, and its lookups, getters and entry accessors may be called from
// any number of threads at once: they build nothing lazily and write nothing
// shared.
#ifndef QVZJQD2YS_RULES_CCATALOG_RULES_MANAGER_H
#define QVZJQD2YS_RULES_CCATALOG_RULES_MANAGER_H

#include <cstdint>
#include <memory>

#include "QvZjQd2YsRuleLib/RuleItems.h"
#include "index/RuleItemMap.h"
#include "rules/CBaseRulesManager.h"
#include "rules/LocatedEntry.h"
#include "rules/RuleKeys.h"

namespace vantor::access {
class CXmdxElmReader;
}

class CCatalogRulesManager : public CBaseRulesManager {
  public:
    using RuleOneIndex =
        RuleItemMap<QvBillGs2QdRuleLib::ICatalogRuleOneItem*, rulekeys::RuleOneStoredKey>;
    using RuleTwoIndex =
        RuleItemMap<QvBillGs2QdRuleLib::ICatalogRuleTwoItem*, rulekeys::RuleTwoStoredKey>;
    using RuleOneEntry = RuleOneIndex::Entry;
    using RuleTwoEntry = RuleTwoIndex::Entry;

    CCatalogRulesManager() = default;
    // Releases the rule-one items, then the rule-two items, then the indexes.
    ~CCatalogRulesManager() override;

    // Sets the manager type from the root's "xm" followed by "lx" (0 when
    // that names no category) and, for a known category only, replaces both
    // indexes with the file's items: rule-two layout when "lx" contains
    // "规则二", rule-one layout otherwise. Raises std::bad_alloc when memory
    // runs out; the entries filed before then stay.
    void LoadXmdx(vantor::access::IXmdxElementReader* root) override;
    // Rule files are never written.
    void SaveXmdx(std::int32_t options) override;

    // The first entry, in iteration order, whose key segments all match the
    // key's leading segments; null when none does or when an entry with more
    // segments than the key is met first.
    QvBillGs2QdRuleLib::ICatalogRuleOneItem* FindCatalogRuleOneItem(const CString& key) override;
    // The first entry whose segments match the key's, as many as there are;
    // failing that, the last entry at which a segment "other" was reached;
    // else null.
    QvBillGs2QdRuleLib::ICatalogRuleTwoItem* FindCatalogRuleTwoItem(const CString& key) override;

    // Slot 8: releases every item of both indexes.
    virtual void ClearRules();

    // The entries that answer the two lookups, with their stored keys: the
    // lookups return their items. Answered from the tables the last complete
    // load prepared, else by the literal scan.
    const RuleOneEntry* FindRuleOneEntry(const CString& key) const;
    const RuleTwoEntry* FindRuleTwoEntry(const CString& key) const;
    // The same answers by the literal scan: every entry in iteration order,
    // split and matched segment by segment. The reference for the tables.
    const RuleOneEntry* FindRuleOneEntryLiteral(const CString& key) const;
    const RuleTwoEntry* FindRuleTwoEntryLiteral(const CString& key) const;
    // The answers of FindRuleOneEntry and FindRuleTwoEntry with where they
    // stand: the entry's position in iteration order and, for rule two,
    // whether the catch-all gave it. For tools that account for a bill's
    // answers; the host's lookups do not compute it.
    LocatedEntry<RuleOneEntry> LocateRuleOneEntry(const CString& key) const;
    LocatedEntry<RuleTwoEntry> LocateRuleTwoEntry(const CString& key) const;
    // Whether lookups are answered from prepared tables: false in a build
    // without them, before the first complete load, and after a load that
    // raised std::bad_alloc.
    bool HasLookupTables() const noexcept { return m_tables != nullptr; }

    // The indexes in the order lookups scan them, for tools and tests.
    const RuleOneIndex& RuleOneEntries() const noexcept { return m_ruleOne; }
    const RuleTwoIndex& RuleTwoEntries() const noexcept { return m_ruleTwo; }

  private:
    // The state one load keeps while it files items into index.
    template <class Index>
    struct Filing;
    // Reads every child of root with load, filing into index.
    template <class Index>
    void LoadItems(vantor::access::CXmdxElmReader& root, Index& index,
                   void (CCatalogRulesManager::*load)(vantor::access::IXmdxElementReader*,
                                                      Filing<Index>&));
    void LoadRuleOneItem(vantor::access::IXmdxElementReader* element, Filing<RuleOneIndex>& filing);
    void LoadRuleTwoItem(vantor::access::IXmdxElementReader* element, Filing<RuleTwoIndex>& filing);

    // Tables that answer lookups without scanning, built from both indexes
    // at the end of a load and dropped before the indexes next change.
    struct LookupTables;
    struct LookupTablesDeleter {
        void operator()(LookupTables* tables) const noexcept;
    };
    void PrepareLookupTables();
    void DiscardLookupTables() noexcept { m_tables.reset(); }

    RuleOneIndex m_ruleOne;
    RuleTwoIndex m_ruleTwo;
    std::unique_ptr<LookupTables, LookupTablesDeleter> m_tables;
};

// The text whose presence in a file's "lx" gives it the rule-two layout
// (ruleformat::kRuleTwoLayoutMarker).
const wchar_t* RuleTwoLayoutMarker() noexcept;
// Whether a file whose root's "lx" is lx has the rule-two layout. Only "lx"
// decides it, never "xm".
bool NamesRuleTwoLayout(const CString& lx);

#endif  // QVZJQD2YS_RULES_CCATALOG_RULES_MANAGER_H
