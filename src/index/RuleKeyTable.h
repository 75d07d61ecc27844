// SPDX-License-Identifier: MIT
// RuleKeyTable: which entry of a RuleItemMap holds which key, found by a
// seeded hash instead of the index's own.
//
// The index's hash is fixed (it decides the iteration order), so keys can
// be built that all share one bin, and a duplicate check that walks the bin
// then costs a full key comparison per entry: a load of such keys grows with
// the square of their number. This table answers the same question through
// HashRuleKeySeeded, whose collisions nobody can arrange in advance. Its
// layout is never observable: it only tells whether, and where, a key is
// filed. RuleItemFiler turns to it only once bins grow long, since for
// ordinary keys the bin's own marks answer without a table.
//
// The slots are a SlotTable tagged with the whole hash, so growing and
// erasing need no key read again. The table borrows the entries: the user
// erases an entry before the index removes it, and inserts only entries the
// index holds. Not copyable; one thread at a time.
#ifndef QVZJQD2YS_INDEX_RULE_KEY_TABLE_H
#define QVZJQD2YS_INDEX_RULE_KEY_TABLE_H

#include <cstddef>
#include <cstdint>

#include "index/RuleKeyHash.h"
#include "index/SlotTable.h"

template <class Entry>
class RuleKeyTable {
  public:
    RuleKeyTable() noexcept : m_seed(NewRuleKeySeed()) {}
    RuleKeyTable(const RuleKeyTable&) = delete;
    RuleKeyTable& operator=(const RuleKeyTable&) = delete;

    std::uint64_t Hash(const wchar_t* key) const noexcept { return HashRuleKeySeeded(key, m_seed); }

    // The entry whose key equals key (RuleKeysEqual), hash being Hash(key);
    // null when none has.
    const Entry* Find(const wchar_t* key, std::uint64_t hash) const noexcept {
        const auto* slot = m_slots.Find(
            hash, [key](const Entry* entry) { return entry->StoredKey().Equals(key); });
        return slot ? slot->value : nullptr;
    }

    // Makes room for count entries, so that Insert up to that number cannot
    // fail. Raises std::bad_alloc; the table is then unchanged.
    void Reserve(std::size_t count) { m_slots.Reserve(count, HashOfSlot); }

    // Records entry under hash, Hash of its key. Room must have been
    // reserved, and no entry with an equal key be recorded.
    void Insert(const Entry& entry, std::uint64_t hash) noexcept { m_slots.Insert(hash, &entry); }

    // Forgets entry, recorded under hash.
    void Erase(const Entry& entry, std::uint64_t hash) noexcept {
        m_slots.Erase(hash, &entry, HashOfSlot);
    }

    std::size_t Count() const noexcept { return m_slots.Count(); }

  private:
    using Slots = ruleindex::SlotTable<std::uint64_t, const Entry*, nullptr>;

    static std::uint64_t HashOfSlot(const typename Slots::Slot& slot) noexcept { return slot.tag; }

    std::uint64_t m_seed;
    Slots m_slots;
};

#endif  // QVZJQD2YS_INDEX_RULE_KEY_TABLE_H
