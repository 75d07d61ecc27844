#include "index/RuleEntryPool.h"

#include <cstddef>
#include <new>

namespace {

// The first block is small because most indexes are small; later blocks
// double until they reach the cap, which keeps a block near 128 KiB for
// 32-byte entries.
constexpr std::size_t kFirstBlockSlots = 16;
constexpr std::size_t kMaxBlockSlots = 4096;

constexpr std::size_t RoundUp(std::size_t n, std::size_t unit) noexcept {
    return (n + unit - 1) / unit * unit;
}

}  // namespace

RuleEntryPool::RuleEntryPool(std::size_t slotSize, std::size_t slotAlign) noexcept
    : m_slotSize(RoundUp(slotSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : slotSize,
                         slotAlign < alignof(FreeSlot) ? alignof(FreeSlot) : slotAlign)),
      m_nextBlockSlots(kFirstBlockSlots) {}

RuleEntryPool::~RuleEntryPool() {
    ReleaseAll();
}

void RuleEntryPool::Free(void* slot) noexcept {
    m_free = new (slot) FreeSlot{m_free};
}

void RuleEntryPool::ReleaseAll() noexcept {
    while (m_blocks) {
        Block* next = m_blocks->next;
        ::operator delete(m_blocks);
        m_blocks = next;
    }
    m_free = nullptr;
    m_unused = nullptr;
    m_unusedEnd = nullptr;
    m_nextBlockSlots = kFirstBlockSlots;
}

std::size_t RuleEntryPool::BlockCount() const noexcept {
    std::size_t n = 0;
    for (const Block* b = m_blocks; b; b = b->next)
        ++n;
    return n;
}

void RuleEntryPool::AddBlock() {
    // Slots start this far into the block, so they keep its alignment.
    constexpr std::size_t header = RoundUp(sizeof(Block), alignof(std::max_align_t));
    char* raw = static_cast<char*>(::operator new(header + m_nextBlockSlots * m_slotSize));
    m_blocks = new (raw) Block{m_blocks};
    m_unused = raw + header;
    m_unusedEnd = m_unused + m_nextBlockSlots * m_slotSize;
    if (m_nextBlockSlots < kMaxBlockSlots)
        m_nextBlockSlots *= 2;
}
