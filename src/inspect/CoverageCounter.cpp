#include "inspect/CoverageCounter.h"

#include <algorithm>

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
    // The entries and their keys lie scattered over the heap, one block
    // each, in an order unrelated to the lookup order: collected first, so
    // that the entry a few steps ahead and the key of the one after next can
    // be asked for before they are needed, overlapping the waits.
    std::vector<const typename Index::Entry*> order;
    order.reserve(index.EntryCount());
    index.ForEachEntry([&](const typename Index::Entry* entry) { order.push_back(entry); });
    constexpr std::size_t kEntryAhead = 48;
    constexpr std::size_t kKeyAhead = 24;
    for (std::size_t position = 0; position < order.size(); ++position) {
        if (position + kEntryAhead < order.size())
            Prefetch(order[position + kEntryAhead]);
        if (position + kKeyAhead < order.size())
            Prefetch(order[position + kKeyAhead]->Key().GetString());
        EntryCoverage coverage;
        coverage.position = static_cast<std::uint32_t>(position + 1);
        coverage.key = &order[position]->Key();
        coverage.matched = m_matched[position];
        coverage.catchAll = m_catchAll.empty() ? 0 : m_catchAll[position];
        visit(coverage);
    }
}

}  // namespace inspect
