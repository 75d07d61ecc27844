// RuleEntryPool: the storage of the entries of one RuleItemMap.
//
// Hands out fixed-size slots carved from blocks that double in size up to a
// cap, so filling an index allocates once per block instead of once per
// entry, and its entries lie close together. A freed slot is reused by the
// next allocation. Blocks go back to the heap only in ReleaseAll and on
// destruction.
//
// The pool holds raw storage: its user constructs and destroys the objects
// in the slots, and no object may still live in a slot when ReleaseAll or the
// destructor runs. Not copyable; one thread at a time.
#ifndef QVZJQD2YS_INDEX_RULE_ENTRY_POOL_H
#define QVZJQD2YS_INDEX_RULE_ENTRY_POOL_H

#include <cstddef>

class RuleEntryPool {
  public:
    // Slots of slotSize bytes, aligned to slotAlign, which must divide
    // alignof(std::max_align_t).
    RuleEntryPool(std::size_t slotSize, std::size_t slotAlign) noexcept;
    ~RuleEntryPool();
    RuleEntryPool(const RuleEntryPool&) = delete;
    RuleEntryPool& operator=(const RuleEntryPool&) = delete;

    // Storage for one object, uninitialised. Raises std::bad_alloc when a new
    // block is needed and cannot be allocated; the pool is then unchanged.
    void* Allocate() {
        if (m_free) {
            FreeSlot* slot = m_free;
            m_free = slot->next;
            return slot;
        }
        if (m_unused == m_unusedEnd)
            AddBlock();
        void* slot = m_unused;
        m_unused += m_slotSize;
        return slot;
    }

    // Takes back a slot from Allocate whose object has been destroyed.
    void Free(void* slot) noexcept;

    // Returns every block to the heap; every slot handed out becomes invalid.
    void ReleaseAll() noexcept;

    // Number of blocks held, for tests.
    std::size_t BlockCount() const noexcept;

  private:
    struct Block {
        Block* next;
    };
    struct FreeSlot {
        FreeSlot* next;
    };

    void AddBlock();

    std::size_t m_slotSize;
    std::size_t m_nextBlockSlots;
    Block* m_blocks = nullptr;    // newest first
    FreeSlot* m_free = nullptr;   // freed slots, most recently freed first
    char* m_unused = nullptr;     // first never-used slot of the newest block
    char* m_unusedEnd = nullptr;  // end of the newest block
};

#endif  // QVZJQD2YS_INDEX_RULE_ENTRY_POOL_H
