// SPDX-License-Identifier: MIT
// RuleDiff: how one index of a category differs between two loads, entry by
// entry, in lookup order; and how the answer to one key differs.
//
// Entries are matched by their stored key. Positions are 1-based places in
// the index's iteration order, the order in which the lookups scan it, as
// dump numbers them.
#ifndef QVZJQD2YS_INSPECT_RULE_DIFF_H
#define QVZJQD2YS_INSPECT_RULE_DIFF_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "QvZjQd2YsRuleLib/RuleItems.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

// The indexes (into values, ascending) of the values outside one longest
// strictly increasing subsequence of values. Of several equally long
// subsequences it keeps the one patience sorting finds: for two values that
// trade places, the one that now comes first is outside. O(n log n).
std::vector<std::size_t> OutsideLongestIncreasing(const std::vector<std::uint32_t>& values);

// The entries of an index in iteration order, and the position of each,
// found by the entry's address in a table of open addressing: a hash map of
// nodes would cost as much as the comparison it serves.
template <class Index>
class EntryOrder {
  public:
    using Entry = typename Index::Entry;

    explicit EntryOrder(const Index& index);
    EntryOrder(const EntryOrder&) = delete;
    EntryOrder& operator=(const EntryOrder&) = delete;

    const Index& Entries() const noexcept { return m_index; }
    const std::vector<const Entry*>& InOrder() const noexcept { return m_entries; }
    // The position of an entry of this index; 0 for null.
    std::uint32_t PositionOf(const Entry* entry) const;

  private:
    std::size_t SlotOf(const Entry* entry) const noexcept;

    const Index& m_index;
    std::vector<const Entry*> m_entries;
    // A power of two of positions, at most half of them taken; 0 is free.
    std::vector<std::uint32_t> m_slots;
};

// An entry of one side with its position.
template <class Entry>
struct PlacedEntry {
    const Entry* entry = nullptr;
    std::uint32_t position = 0;
};

// A key present on both sides.
template <class Entry>
struct CommonEntry {
    PlacedEntry<Entry> before;
    PlacedEntry<Entry> after;
};

// What differs between two indexes of one kind. An entry whose item fields
// differ is changed; an entry whose key is on both sides but which lies
// outside the longest run of common entries that keeps its OLD order in
// NEW is moved (entries added or removed around it move nobody). An entry
// may be both changed and moved.
template <class Index>
struct IndexDiff {
    using Entry = typename Index::Entry;

    std::uint32_t oldEntries = 0;
    std::uint32_t newEntries = 0;
    std::vector<PlacedEntry<Entry>> added;    // in NEW's order
    std::vector<PlacedEntry<Entry>> removed;  // in OLD's order
    std::vector<CommonEntry<Entry>> changed;  // in NEW's order
    std::vector<CommonEntry<Entry>> moved;    // in NEW's order

    bool Same() const noexcept {
        return added.empty() && removed.empty() && changed.empty() && moved.empty();
    }
};

template <class Index>
IndexDiff<Index> DiffIndexes(const EntryOrder<Index>& before, const EntryOrder<Index>& after);

// Whether two answers to one lookup differ: one found and the other not, or
// other entry keys, or other item fields. A null entry is "not found".
bool AnswersDiffer(const CCatalogRulesManager::RuleOneEntry* before,
                   const CCatalogRulesManager::RuleOneEntry* after);
bool AnswersDiffer(const CCatalogRulesManager::RuleTwoEntry* before,
                   const CCatalogRulesManager::RuleTwoEntry* after);

extern template class EntryOrder<CCatalogRulesManager::RuleOneIndex>;
extern template class EntryOrder<CCatalogRulesManager::RuleTwoIndex>;
extern template IndexDiff<CCatalogRulesManager::RuleOneIndex> DiffIndexes(
    const EntryOrder<CCatalogRulesManager::RuleOneIndex>&,
    const EntryOrder<CCatalogRulesManager::RuleOneIndex>&);
extern template IndexDiff<CCatalogRulesManager::RuleTwoIndex> DiffIndexes(
    const EntryOrder<CCatalogRulesManager::RuleTwoIndex>&,
    const EntryOrder<CCatalogRulesManager::RuleTwoIndex>&);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_DIFF_H
