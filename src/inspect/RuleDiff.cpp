// SPDX-License-Identifier: MIT
#include "inspect/RuleDiff.h"

#include <algorithm>
#include <limits>

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;
using QvBillGs2QdRuleLib::YsNamePair;
using RuleOneIndex = CCatalogRulesManager::RuleOneIndex;
using RuleTwoIndex = CCatalogRulesManager::RuleTwoIndex;

namespace inspect {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool SameNames(const YsNamePair& a, const YsNamePair& b) {
    return a.parent == b.parent && a.child == b.child;
}

// Whether two bill-code texts are equal, the last pair's verdict kept. The
// N entries of a rule-two item of N codes share one text of the N codes on
// each side (the loader shares a repeated value), and comparing it for each
// entry would cost N². The texts are held, so that an address seen again is
// the same text.
class LastCodesComparison {
  public:
    bool Equal(const CString& a, const CString& b) {
        if (a.GetString() != m_a.GetString() || b.GetString() != m_b.GetString()) {
            m_equal = a == b;
            m_a = a;
            m_b = b;
        }
        return m_equal;
    }

  private:
    CString m_a;
    CString m_b;
    bool m_equal = true;
};

// Field by field, without building the texts the output shows.
bool SameItem(ICatalogRuleOneItem& a, ICatalogRuleOneItem& b) {
    return a.GetQdParent() == b.GetQdParent() && a.GetQdChild() == b.GetQdChild() &&
           a.GetQdCode() == b.GetQdCode() && SameNames(a.GetYsNamePair(), b.GetYsNamePair()) &&
           a.IsMultiChild() == b.IsMultiChild();
}

bool SameItem(ICatalogRuleTwoItem& a, ICatalogRuleTwoItem& b) {
    return a.GetQdCode() == b.GetQdCode() && SameNames(a.GetYsNamePair(), b.GetYsNamePair());
}

bool SameItem(ICatalogRuleOneItem& a, ICatalogRuleOneItem& b, LastCodesComparison&) {
    return SameItem(a, b);
}

bool SameItem(ICatalogRuleTwoItem& a, ICatalogRuleTwoItem& b, LastCodesComparison& codes) {
    return codes.Equal(a.GetQdCode(), b.GetQdCode()) &&
           SameNames(a.GetYsNamePair(), b.GetYsNamePair());
}

template <class Entry>
bool Differ(const Entry* before, const Entry* after) {
    if (!before || !after)
        return before != after;
    return before->Key() != after->Key() || !SameItem(*before->Item(), *after->Item());
}

}  // namespace

std::vector<std::size_t> OutsideLongestIncreasing(const std::vector<std::uint32_t>& values) {
    // tails[k]: the index of the least value that ends an increasing run of
    // k + 1 values so far; previous[i]: the value before i in its run.
    std::vector<std::size_t> tails;
    std::vector<std::size_t> previous(values.size(), kNone);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), values[i],
            [&values](std::size_t tail, std::uint32_t value) { return values[tail] < value; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    for (std::size_t i = tails.empty() ? kNone : tails.back(); i != kNone; i = previous[i])
        kept[i] = true;
    std::vector<std::size_t> outside;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!kept[i])
            outside.push_back(i);
    }
    return outside;
}

template <class Index>
EntryOrder<Index>::EntryOrder(const Index& index) : m_index(index) {
    m_entries.reserve(index.EntryCount());
    index.ForEachEntry([this](const Entry* entry) { m_entries.push_back(entry); });
    std::size_t slots = 16;
    while (slots < 2 * m_entries.size())
        slots *= 2;
    m_slots.assign(slots, 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t slot = SlotOf(m_entries[i]);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & (m_slots.size() - 1);
        m_slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

template <class Index>
std::size_t EntryOrder<Index>::SlotOf(const Entry* entry) const noexcept {
    // Fibonacci hashing of the address; its low bits are alignment.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(entry));
    return static_cast<std::size_t>(((address >> 3) * 0x9E3779B97F4A7C15ull) >> 32) &
           (m_slots.size() - 1);
}

template <class Index>
std::uint32_t EntryOrder<Index>::PositionOf(const Entry* entry) const {
    if (!entry)
        return 0;
    for (std::size_t slot = SlotOf(entry); m_slots[slot] != 0;
         slot = (slot + 1) & (m_slots.size() - 1)) {
        if (m_entries[m_slots[slot] - 1] == entry)
            return m_slots[slot];
    }
    return 0;
}

template <class Index>
IndexDiff<Index> DiffIndexes(const EntryOrder<Index>& before, const EntryOrder<Index>& after) {
    using Entry = typename Index::Entry;
    IndexDiff<Index> diff;
    diff.oldEntries = static_cast<std::uint32_t>(before.InOrder().size());
    diff.newEntries = static_cast<std::uint32_t>(after.InOrder().size());
    const std::vector<const Entry*>& old = before.InOrder();
    std::vector<bool> kept(old.size(), false);
    std::vector<CommonEntry<Entry>> common;
    std::uint32_t position = 0;
    // Most entries keep their order, so the old entry after the last one
    // matched is tried first: a comparison of keys instead of a hash, a
    // walk of a bin and a search for the position.
    std::size_t guess = 0;
    LastCodesComparison codes;
    for (const Entry* entry : after.InOrder()) {
        const PlacedEntry<Entry> now{entry, ++position};
        CommonEntry<Entry> both{{}, now};
        if (guess < old.size() && old[guess]->Key() == entry->Key()) {
            both.before = {old[guess], static_cast<std::uint32_t>(guess + 1)};
        } else {
            const Entry* earlier = before.Entries().FindEntry(entry->Key()).entry;
            both.before = {earlier, before.PositionOf(earlier)};
        }
        if (!both.before.entry) {
            diff.added.push_back(now);
            continue;
        }
        guess = both.before.position;
        kept[both.before.position - 1] = true;
        common.push_back(both);
        if (!SameItem(*both.before.entry->Item(), *entry->Item(), codes))
            diff.changed.push_back(both);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i])
            diff.removed.push_back({before.InOrder()[i], static_cast<std::uint32_t>(i + 1)});
    }
    std::vector<std::uint32_t> oldPositions;
    oldPositions.reserve(common.size());
    for (const CommonEntry<Entry>& both : common)
        oldPositions.push_back(both.before.position);
    for (std::size_t i : OutsideLongestIncreasing(oldPositions))
        diff.moved.push_back(common[i]);
    return diff;
}

bool AnswersDiffer(const CCatalogRulesManager::RuleOneEntry* before,
                   const CCatalogRulesManager::RuleOneEntry* after) {
    return Differ(before, after);
}

bool AnswersDiffer(const CCatalogRulesManager::RuleTwoEntry* before,
                   const CCatalogRulesManager::RuleTwoEntry* after) {
    return Differ(before, after);
}

template class EntryOrder<RuleOneIndex>;
template class EntryOrder<RuleTwoIndex>;
template IndexDiff<RuleOneIndex> DiffIndexes(const EntryOrder<RuleOneIndex>&,
                                             const EntryOrder<RuleOneIndex>&);
template IndexDiff<RuleTwoIndex> DiffIndexes(const EntryOrder<RuleTwoIndex>&,
                                             const EntryOrder<RuleTwoIndex>&);

}  // namespace inspect
