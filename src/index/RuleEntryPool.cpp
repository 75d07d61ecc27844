// SPDX-License-Identifier: MIT
#include "index/RuleEntryPool.h"

#include <cstddef>
#include <new>

namespace {

// The first block is small because most indexes are small; later blocks
// double until they reach the cap, which keeps a block near 160 KiB for
// 40-byte entries.
constexpr std::size_t kFirstBlockSlots = 16;
constexpr std::size_t kMaxBlockSlots = 4096;

constexpr std::size_t RoundUp(std::size_t n, std::size_t unit) noexcept {
    return (n + unit - 1) / unit * unit;
}

// Slots start this far into a block, so they keep its alignment.
constexpr std::size_t kHeaderBytes = RoundUp(2 * sizeof(void*), alignof(std::max_align_t));

}  // namespace

RuleEntryPool::RuleEntryPool(std::size_t slotSize, std::size_t slotAlign) noexcept
    : m_slotSize(RoundUp(slotSize, slotAlign)), m_nextBlockSlots(kFirstBlockSlots) {}

RuleEntryPool::~RuleEntryPool() {
    ReleaseAll();
}

char* RuleEntryPool::SlotsOf(const Block* block) noexcept {
    static_assert(sizeof(Block) <= kHeaderBytes, "a block's header precedes its slots");
    return const_cast<char*>(reinterpret_cast<const char*>(block)) + kHeaderBytes;
}

void RuleEntryPool::ReleaseAll() noexcept {
    while (m_oldest) {
        Block* next = m_oldest->next;
        ::operator delete(m_oldest);
        m_oldest = next;
    }
    m_newest = nullptr;
    m_unused = nullptr;
    m_unusedEnd = nullptr;
    m_nextBlockSlots = kFirstBlockSlots;
}

std::size_t RuleEntryPool::BlockCount() const noexcept {
    std::size_t n = 0;
    for (const Block* b = m_oldest; b; b = b->next)
        ++n;
    return n;
}

void RuleEntryPool::AddBlock() {
    void* raw = ::operator new(kHeaderBytes + m_nextBlockSlots * m_slotSize);
    Block* block = new (raw) Block{nullptr, m_nextBlockSlots};
    (m_newest ? m_newest->next : m_oldest) = block;
    m_newest = block;
    m_unused = SlotsOf(block);
    m_unusedEnd = m_unused + m_nextBlockSlots * m_slotSize;
    if (m_nextBlockSlots < kMaxBlockSlots)
        m_nextBlockSlots *= 2;
}
