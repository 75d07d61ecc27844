// SPDX-License-Identifier: MIT
// SlotTable: the open-addressing table under every private hash table of a
// load and of the lookups: a power-of-two array of slots, at most half full,
// probed linearly from the slot the hash's low bits name.
//
// A slot holds a value and a tag taken from the hash (its high half, or the
// whole hash when the tag is 64 bits wide). A search compares the tag first
// and asks the caller whether the value is the one sought only when the tag
// agrees, so most slots on a probe sequence are passed without reading what
// their values refer to. Equal hashes are never taken for equal values: a
// collision costs a comparison, never a wrong answer.
//
// The table does not know the hashes of its values; growing and erasing ask
// the caller for them (rehash(slot)), which may answer with the tag when it
// is the whole hash. Values equal to Empty mark free slots and cannot be stored.
// Removal shifts the following slots back, so there are no tombstones.
// Raises std::bad_alloc only when it allocates, and is then unchanged.
// One thread writes at a time; any number may search a table nobody writes.
#ifndef QVZJQD2YS_INDEX_SLOT_TABLE_H
#define QVZJQD2YS_INDEX_SLOT_TABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace ruleindex {

template <class Tag, class Value, Value Empty>
class SlotTable {
    static_assert(std::is_same_v<Tag, std::uint32_t> || std::is_same_v<Tag, std::uint64_t>,
                  "a tag is the high half of a hash or the whole of it");
    static_assert(std::is_trivially_copyable_v<Value>, "slots move by copying");

  public:
    struct Slot {
        Tag tag;
        Value value;
        bool IsEmpty() const noexcept { return value == Empty; }
    };

    static constexpr std::size_t kFirstCapacity = 16;

    SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    static Tag TagOf(std::uint64_t hash) noexcept {
        if constexpr (std::is_same_v<Tag, std::uint64_t>)
            return hash;
        else
            return static_cast<Tag>(hash >> 32);
    }

    // Empties the table and makes room for count values: no growth is then
    // needed before the count exceeds it.
    void Assign(std::size_t count) {
        const std::size_t capacity = CapacityFor(count);
        std::unique_ptr<Slot[]> slots(new Slot[capacity]);
        for (std::size_t i = 0; i < capacity; ++i)
            slots[i] = Slot{0, Empty};
        m_slots = std::move(slots);
        m_capacity = capacity;
        m_count = 0;
    }

    // Makes room for count values, placing every value again by
    // rehash(slot) when the array must grow.
    template <class Rehash>
    void Reserve(std::size_t count, Rehash rehash) {
        if (m_slots && 2 * count <= m_capacity)
            return;
        const std::size_t capacity = CapacityFor(count);
        std::unique_ptr<Slot[]> slots(new Slot[capacity]);
        for (std::size_t i = 0; i < capacity; ++i)
            slots[i] = Slot{0, Empty};
        for (std::size_t i = 0; i < m_capacity; ++i) {
            if (m_slots[i].IsEmpty())
                continue;
            std::size_t at = Home(rehash(m_slots[i]), capacity);
            while (!slots[at].IsEmpty())
                at = (at + 1) & (capacity - 1);
            slots[at] = m_slots[i];
        }
        m_slots = std::move(slots);
        m_capacity = capacity;
    }

    // The first slot on hash's probe sequence whose tag agrees and for which
    // same(value) holds; null when the sequence reaches a free slot first.
    template <class Same>
    const Slot* Find(std::uint64_t hash, Same same) const {
        if (!m_slots)
            return nullptr;
        const Slot& slot = m_slots[Search(hash, same)];
        return slot.IsEmpty() ? nullptr : &slot;
    }

    // The slot Find would answer, or else the free slot that ends hash's
    // probe sequence, to be filled with Fill. Room for one more value must
    // have been made.
    template <class Same>
    Slot& FindOrFree(std::uint64_t hash, Same same) {
        return m_slots[Search(hash, same)];
    }

    // Stores value under hash in slot, a free one FindOrFree gave.
    void Fill(Slot& slot, std::uint64_t hash, Value value) noexcept {
        slot = Slot{TagOf(hash), value};
        ++m_count;
    }

    // Stores value under hash without searching: no stored value may equal
    // it, and room must have been made.
    void Insert(std::uint64_t hash, Value value) noexcept {
        std::size_t at = Home(hash, m_capacity);
        while (!m_slots[at].IsEmpty())
            at = (at + 1) & (m_capacity - 1);
        Fill(m_slots[at], hash, value);
    }

    // Frees the slot holding value, stored under hash; every later slot of
    // the run whose home lies at or before the hole (cyclically) moves into
    // it, so no probe stops short of its value.
    template <class Rehash>
    void Erase(std::uint64_t hash, Value value, Rehash rehash) noexcept {
        const std::size_t mask = m_capacity - 1;
        std::size_t hole = Home(hash, m_capacity);
        while (m_slots[hole].value != value)
            hole = (hole + 1) & mask;
        for (std::size_t i = (hole + 1) & mask; !m_slots[i].IsEmpty(); i = (i + 1) & mask) {
            const std::size_t home = Home(rehash(m_slots[i]), m_capacity);
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot{0, Empty};
        --m_count;
    }

    // Where hash's probe sequence starts, for a prefetch ahead of a search.
    const Slot* HomeOf(std::uint64_t hash) const noexcept {
        return m_slots ? &m_slots[Home(hash, m_capacity)] : nullptr;
    }

    std::size_t Count() const noexcept { return m_count; }

  private:
    static std::size_t CapacityFor(std::size_t count) noexcept {
        std::size_t capacity = kFirstCapacity;
        while (capacity < 2 * count)
            capacity *= 2;
        return capacity;
    }
    // A slot is named by the hash's low bits, which std::size_t holds
    // whatever its width (the mask is below the capacity).
    static std::size_t Home(std::uint64_t hash, std::size_t capacity) noexcept {
        return static_cast<std::size_t>(hash) & (capacity - 1);
    }

    template <class Same>
    std::size_t Search(std::uint64_t hash, Same same) const {
        const std::size_t mask = m_capacity - 1;
        const Tag tag = TagOf(hash);
        for (std::size_t at = Home(hash, m_capacity);; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.IsEmpty() || (slot.tag == tag && same(slot.value)))
                return at;
        }
    }

    std::unique_ptr<Slot[]> m_slots;  // absent until the first Assign or Reserve
    std::size_t m_capacity = 0;       // a power of two, or 0
    std::size_t m_count = 0;
};

}  // namespace ruleindex

#endif  // QVZJQD2YS_INDEX_SLOT_TABLE_H
