// SPDX-License-Identifier: MIT
#include "inspect/CoverageCounter.h"

#include <algorithm>
#include <array>

#include "index/Prefetch.h"

namespace inspect {

CoverageCounter::CoverageCounter(const CCatalogRulesManager& manager, RuleKind kind)
    : m_manager(manager), m_kind(kind) {
    m_summary.entries = kind == RuleKind::Two ? manager.RuleTwoEntries().EntryCount()
                                              : manager.RuleOneEntries().EntryCount();
    m_matched.assign(m_summary.entries, 0);
    if (kind == RuleKind::Two)
        m_catchAll.assign(m_summary.entries, 0);
}

KeyOutcome CoverageCounter::Count(const CString& key) {
    ++m_summary.keys;
    if (m_kind == RuleKind::Two)
        return Add(m_manager.LocateRuleTwoEntry(key));
    return Add(m_manager.LocateRuleOneEntry(key));
}

template <class Entry>
KeyOutcome CoverageCounter::Add(const LocatedEntry<Entry>& answer) {
    if (!answer.entry) {
        ++m_summary.notFound;
        return KeyOutcome::NotFound;
    }
    ++m_summary.found;
    const std::uint64_t before =
        m_matched[answer.position] + (m_catchAll.empty() ? 0 : m_catchAll[answer.position]);
    if (before == 0)
        ++m_summary.entriesUsed;
    std::uint64_t& count =
        answer.catchAll ? m_catchAll[answer.position] : m_matched[answer.position];
    m_largest = std::max(m_largest, ++count);
    if (!answer.catchAll)
        return KeyOutcome::Matched;
    ++m_summary.catchAll;
    return KeyOutcome::CatchAll;
}

void CoverageCounter::ForEachEntry(const std::function<void(const EntryCoverage&)>& visit) const {
    if (m_kind == RuleKind::Two)
        VisitEntries(m_manager.RuleTwoEntries(), visit);
    else
        VisitEntries(m_manager.RuleOneEntries(), visit);
}

template <class Index>
void CoverageCounter::VisitEntries(const Index& index,
                                   const std::function<void(const EntryCoverage&)>& visit) const {
    // The keys lie scattered over the heap, one block each, in an order
    // unrelated to the lookup order. The walk asks for each entry's key as
    // it passes the entry and visits the entry a few steps later, so the
    // waits for the keys overlap instead of coming one by one.
    using Entry = typename Index::Entry;
    constexpr std::uint32_t kAhead = 16;
    std::array<const Entry*, kAhead> pending{};
    std::uint32_t walked = 0;
    const auto emit = [&](std::uint32_t position) {
        EntryCoverage coverage;
        coverage.position = position + 1;
        coverage.key = pending[position % kAhead]->Key();
        coverage.matched = m_matched[position];
        coverage.catchAll = m_catchAll.empty() ? 0 : m_catchAll[position];
        visit(coverage);
    };
    index.ForEachEntry([&](const Entry* entry) {
        PrefetchPieces(entry->KeyView());
        if (walked >= kAhead)
            emit(walked - kAhead);
        pending[walked % kAhead] = entry;
        ++walked;
    });
    for (std::uint32_t position = walked > kAhead ? walked - kAhead : 0; position < walked;
         ++position)
        emit(position);
}

}  // namespace inspect
