// SPDX-License-Identifier: MIT
// RuleEntryPool: the storage of the entries of one RuleItemMap.
//
// Hands out fixed-size slots carved from blocks that double in size up to a
// cap, so filling an index allocates once per block instead of once per
// entry, and its entries lie close together in the order they were made.
// ReleaseAll can visit every slot handed out in that order, which lets the
// index release its entries (and the items and keys allocated beside them)
// front to back through the heap instead of in bin order. Blocks go back to
// the heap only in ReleaseAll and on destruction.
//
// The pool holds raw storage and takes no slot back one by one: its user
// keeps an object constructed in every slot it was handed (and recycles
// them itself), and destroys them all before ReleaseAll or the destructor
// runs. Not copyable; one thread at a time.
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
        if (m_unused == m_unusedEnd)
            AddBlock();
        void* slot = m_unused;
        m_unused += m_slotSize;
        return slot;
    }

    // Returns every block to the heap; every slot handed out becomes invalid.
    void ReleaseAll() noexcept;

    // ReleaseAll, first calling visit(slot) for every slot handed out since
    // the last ReleaseAll, in the order Allocate handed them out, and
    // returning each block as soon as its slots are visited (visit must not
    // allocate from this pool).
    // What visit frees is then merged by the heap block by block, while it
    // is still in cache, rather than all at once at the end.
    template <class Visit>
    void ReleaseAll(Visit&& visit) noexcept {
        while (m_oldest) {
            Block* block = m_oldest;
            char* slot = SlotsOf(block);
            char* const end = block == m_newest ? m_unused : slot + block->slots * m_slotSize;
            for (; slot != end; slot += m_slotSize)
                visit(static_cast<void*>(slot));
            m_oldest = block->next;
            ::operator delete(block);
        }
        ReleaseAll();
    }

    // Number of blocks held, for tests.
    std::size_t BlockCount() const noexcept;

  private:
    struct Block {
        Block* next;        // the block allocated after this one
        std::size_t slots;  // slots this block holds
    };
    static char* SlotsOf(const Block* block) noexcept;

    void AddBlock();

    std::size_t m_slotSize;
    std::size_t m_nextBlockSlots;
    Block* m_oldest = nullptr;    // first block; the list runs oldest first
    Block* m_newest = nullptr;    // last block, the one slots come from
    char* m_unused = nullptr;     // first never-used slot of the newest block
    char* m_unusedEnd = nullptr;  // end of the newest block
};

#endif  // QVZJQD2YS_INDEX_RULE_ENTRY_POOL_H
