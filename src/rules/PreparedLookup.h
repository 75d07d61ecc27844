// SPDX-License-Identifier: MIT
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

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "rules/LocatedEntry.h"
#include "rules/SegmentLookupTable.h"

template <class Index>
class PreparedLookup {
  public:
    using Entry = typename Index::Entry;

    explicit PreparedLookup(const Index& index) : m_table(InIterationOrder(index), &KeyOf) {}

    const Entry* RuleOne(const CString& key) const { return At(m_table.FindRuleOne(key)); }
    const Entry* RuleTwo(const CString& key) const { return At(m_table.FindRuleTwo(key)); }

    // The same answers with where they stand in iteration order.
    LocatedEntry<Entry> LocateRuleOne(const CString& key) const {
        return Locate(m_table.FindRuleOne(key), false);
    }
    LocatedEntry<Entry> LocateRuleTwo(const CString& key) const {
        bool catchAll = false;
        const std::uint32_t position = m_table.FindRuleTwo(key, catchAll);
        return Locate(position, catchAll);
    }

  private:
    static std::vector<const void*> InIterationOrder(const Index& index) {
        std::vector<const void*> entries;
        entries.reserve(index.EntryCount());
        index.ForEachEntry([&](const Entry* e) { entries.push_back(e); });
        return entries;
    }
    static const CString& KeyOf(const void* entry) noexcept {
        return static_cast<const Entry*>(entry)->Key();
    }
    const Entry* At(std::uint32_t position) const noexcept {
        return position == SegmentLookupTable::kNone
                   ? nullptr
                   : static_cast<const Entry*>(m_table.EntryAt(position));
    }

    LocatedEntry<Entry> Locate(std::uint32_t position, bool catchAll) const noexcept {
        if (position == SegmentLookupTable::kNone)
            return {};
        return {At(position), position, catchAll};
    }

    SegmentLookupTable m_table;
};

#endif  // QVZJQD2YS_RULES_PREPARED_LOOKUP_H
