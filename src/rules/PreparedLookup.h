// PreparedLookup: the lookups of one index answered from a SegmentLookupTable
// built when the index was complete, with the literal scans' answers.
//
// Built from the index as it stands; valid while nothing changes the index,
// whose entries and keys it borrows. Read-only afterwards, so any number of
// threads may look up at once. Building raises std::bad_alloc when memory
// runs out.
#ifndef QVZJQD2YS_RULES_PREPARED_LOOKUP_H
#define QVZJQD2YS_RULES_PREPARED_LOOKUP_H

#include <vector>

#include "CString.h"
#include "rules/SegmentLookupTable.h"

template <class Index>
class PreparedLookup {
  public:
    using Entry = typename Index::Entry;

    explicit PreparedLookup(const Index& index)
        : m_entries(InIterationOrder(index)), m_table(KeysOf(m_entries)) {}

    const Entry* RuleOne(const CString& key) const { return At(m_table.FindRuleOne(key)); }
    const Entry* RuleTwo(const CString& key) const { return At(m_table.FindRuleTwo(key)); }

  private:
    static std::vector<const Entry*> InIterationOrder(const Index& index) {
        std::vector<const Entry*> entries;
        entries.reserve(index.EntryCount());
        for (const Entry* e = index.FirstEntry(); e; e = index.NextEntry(e))
            entries.push_back(e);
        return entries;
    }
    static std::vector<const CString*> KeysOf(const std::vector<const Entry*>& entries) {
        std::vector<const CString*> keys;
        keys.reserve(entries.size());
        for (const Entry* e : entries)
            keys.push_back(&e->Key());
        return keys;
    }
    const Entry* At(std::uint32_t position) const noexcept {
        return position == SegmentLookupTable::kNone ? nullptr : m_entries[position];
    }

    std::vector<const Entry*> m_entries;
    SegmentLookupTable m_table;
};

#endif  // QVZJQD2YS_RULES_PREPARED_LOOKUP_H
