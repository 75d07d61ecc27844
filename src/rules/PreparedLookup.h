// SPDX-License-Identifier: MIT
// PreparedLookup: one lookup of one index answered from a table built when
// the index was complete (RuleOneLookupTable or RuleTwoLookupTable), with
// the literal scan's answers.
//
// Built from the index as it stands, in one walk of its entries in
// iteration order, from the digests kept beside their keys under the
// index's seed; valid while nothing changes the index, whose entries and
// keys it borrows. Read-only afterwards, so any number of threads may look
// up at once. Building raises std::bad_alloc when memory runs out.
#ifndef QVZJQD2YS_RULES_PREPARED_LOOKUP_H
#define QVZJQD2YS_RULES_PREPARED_LOOKUP_H

#include <cstdint>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "rules/LocatedEntry.h"
#include "rules/RuleOneLookupTable.h"
#include "rules/RuleTwoLookupTable.h"

template <class Index, class Table>
class PreparedLookup {
  public:
    using Entry = typename Index::Entry;

    explicit PreparedLookup(const Index& index)
        : m_table(&KeyOf, index.EntryCount(), index.DigestSeed(), [&index](auto add) {
              index.ForEachEntry([&add](const Entry* e) { add(e, e->Digest()); });
          }) {}

    const Entry* Find(const CString& key) const {
        bool catchAll = false;
        return At(m_table.Find(key, catchAll));
    }

    // The same answer with where it stands in iteration order.
    LocatedEntry<Entry> Locate(const CString& key) const {
        bool catchAll = false;
        const std::uint32_t position = m_table.Find(key, catchAll);
        if (position == Table::kNone)
            return {};
        return {At(position), position, catchAll};
    }

  private:
    static RuleKeyView KeyOf(const void* entry) noexcept {
        return static_cast<const Entry*>(entry)->KeyView();
    }
    const Entry* At(std::uint32_t position) const noexcept {
        return position == Table::kNone ? nullptr
                                        : static_cast<const Entry*>(m_table.EntryAt(position));
    }

    Table m_table;
};

template <class Index>
using PreparedRuleOne = PreparedLookup<Index, RuleOneLookupTable>;
template <class Index>
using PreparedRuleTwo = PreparedLookup<Index, RuleTwoLookupTable>;

#endif  // QVZJQD2YS_RULES_PREPARED_LOOKUP_H
