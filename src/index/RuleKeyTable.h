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
// Open addressing with linear probing over a power-of-two array, at most
// half full; removal shifts the following slots back, so there are no
// tombstones. The table borrows the entries: the user erases an entry
// before the index removes it, and inserts only entries the index holds.
// Not copyable; one thread at a time.
#ifndef QVZJQD2YS_INDEX_RULE_KEY_TABLE_H
#define QVZJQD2YS_INDEX_RULE_KEY_TABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "index/RuleKeyHash.h"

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
        if (!m_slots)
            return nullptr;
        // A slot is named by the hash's low bits, which std::size_t holds
        // whatever its width (the mask is below the capacity).
        for (std::size_t i = static_cast<std::size_t>(hash) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (!slot.entry)
                return nullptr;
            if (slot.hash == hash && RuleKeysEqual(slot.entry->Key().GetString(), key))
                return slot.entry;
        }
    }

    // Makes room for count entries, so that Insert up to that number cannot
    // fail. Raises std::bad_alloc; the table is then unchanged.
    void Reserve(std::size_t count) {
        if (count * 2 <= m_capacity)
            return;
        std::size_t capacity = m_capacity ? m_capacity : kFirstCapacity;
        while (count * 2 > capacity)
            capacity *= 2;
        Rehash(capacity);
    }

    // Records entry under hash, Hash of its key. Room must have been
    // reserved, and no entry with an equal key be recorded.
    void Insert(const Entry& entry, std::uint64_t hash) noexcept {
        std::size_t i = static_cast<std::size_t>(hash) & m_mask;
        while (m_slots[i].entry)
            i = (i + 1) & m_mask;
        m_slots[i] = Slot{&entry, hash};
        ++m_count;
    }

    // Forgets entry, recorded under hash.
    void Erase(const Entry& entry, std::uint64_t hash) noexcept {
        std::size_t hole = static_cast<std::size_t>(hash) & m_mask;
        while (m_slots[hole].entry != &entry)
            hole = (hole + 1) & m_mask;
        // Every later slot of the run whose home lies at or before the hole
        // (cyclically) moves into it, so no probe stops short of its entry.
        for (std::size_t i = (hole + 1) & m_mask; m_slots[i].entry; i = (i + 1) & m_mask) {
            const std::size_t home = static_cast<std::size_t>(m_slots[i].hash) & m_mask;
            if (((i - home) & m_mask) >= ((i - hole) & m_mask)) {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot{};
        --m_count;
    }

    std::size_t Count() const noexcept { return m_count; }

  private:
    struct Slot {
        const Entry* entry = nullptr;  // null: the slot is empty
        std::uint64_t hash = 0;        // Hash of entry's key
    };
    static constexpr std::size_t kFirstCapacity = 64;

    void Rehash(std::size_t capacity) {
        std::unique_ptr<Slot[]> slots(new Slot[capacity]);
        const std::size_t mask = capacity - 1;
        for (std::size_t i = 0; i < m_capacity; ++i) {
            if (!m_slots[i].entry)
                continue;
            std::size_t j = static_cast<std::size_t>(m_slots[i].hash) & mask;
            while (slots[j].entry)
                j = (j + 1) & mask;
            slots[j] = m_slots[i];
        }
        m_slots = std::move(slots);
        m_capacity = capacity;
        m_mask = mask;
    }

    std::uint64_t m_seed;
    std::unique_ptr<Slot[]> m_slots;  // absent until the first Reserve
    std::size_t m_capacity = 0;       // a power of two, or 0
    std::size_t m_mask = 0;           // m_capacity - 1
    std::size_t m_count = 0;
};

#endif  // QVZJQD2YS_INDEX_RULE_KEY_TABLE_H
