// SPDX-License-Identifier: MIT
// FlatTable: a map from 64-bit keys (integers or pointers) to small values
// in one array, open addressing with linear probing, for tables of one
// load or one analysis that only grow: no node per key, no erase.
//
// Keys are spread by a bijective mix, so distinct keys never share a slot
// by their value alone; the table stays at most half full, doubling as it
// grows. Not thread-safe.
#ifndef QVZJQD2YS_INDEX_FLAT_TABLE_H
#define QVZJQD2YS_INDEX_FLAT_TABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ruleindex {

template <class Value>
class FlatTable {
  public:
    // Room for count keys without growing.
    void Reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count * 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            Rehash(capacity);
    }

    // The value of key, or null.
    const Value* Find(std::uint64_t key) const noexcept {
        if (key == kEmpty)
            return m_emptyKeyUsed ? &m_emptyKeyValue : nullptr;
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == kEmpty)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }

    // Adds key with value unless key is there already; returns the value
    // key has.
    Value& Emplace(std::uint64_t key, const Value& value) { return Put(key, value, false); }
    // Sets the value of key, adding it if need be.
    Value& Assign(std::uint64_t key, const Value& value) { return Put(key, value, true); }

    std::size_t Size() const noexcept { return m_size; }

  private:
    // A slot whose key is kEmpty is free; the key kEmpty itself is kept
    // beside the slots.
    static constexpr std::uint64_t kEmpty = 0;
    struct Slot {
        std::uint64_t key = kEmpty;
        Value value{};
    };

    static std::uint64_t Mix(std::uint64_t x) noexcept {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBULL;
        x ^= x >> 31;
        return x;
    }
    std::size_t SlotOf(std::uint64_t key) const noexcept {
        return static_cast<std::size_t>(Mix(key)) & m_mask;
    }

    Value& Put(std::uint64_t key, const Value& value, bool overwrite) {
        if (key == kEmpty) {
            if (!m_emptyKeyUsed || overwrite)
                m_emptyKeyValue = value;
            m_size += m_emptyKeyUsed ? 0 : 1;
            m_emptyKeyUsed = true;
            return m_emptyKeyValue;
        }
        if ((m_size + 1) * 2 > m_slots.size())
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        for (std::size_t i = SlotOf(key);; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.key == kEmpty) {
                slot.key = key;
                slot.value = value;
                ++m_size;
                return slot.value;
            }
            if (slot.key == key) {
                if (overwrite)
                    slot.value = value;
                return slot.value;
            }
        }
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_mask = capacity - 1;
        for (const Slot& slot : old) {
            if (slot.key == kEmpty)
                continue;
            std::size_t i = SlotOf(slot.key);
            while (m_slots[i].key != kEmpty)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
    bool m_emptyKeyUsed = false;
    Value m_emptyKeyValue{};
};

}  // namespace ruleindex

#endif  // QVZJQD2YS_INDEX_FLAT_TABLE_H
