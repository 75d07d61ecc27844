// SPDX-License-Identifier: MIT
// CoverageCounter: a bill's keys run one at a time through a catalog rules
// manager's production lookup (rule one or rule two), counted per entry:
// how many keys each entry answered, and for rule two how many of those as
// the catch-all. Which entry answered, and how, is the lookup's own answer
// (CCatalogRulesManager::LocateRuleOneEntry, LocateRuleTwoEntry), never
// worked out again here.
//
// Memory: two counters per entry of the index, fixed when the counter is
// made; nothing is kept of a key once Count returns, so a bill of any
// length costs the same. Borrows the manager, which must stay loaded and
// unchanged while the counter lives. One thread at a time.
#ifndef QVZJQD2YS_INSPECT_COVERAGE_COUNTER_H
#define QVZJQD2YS_INSPECT_COVERAGE_COUNTER_H

#include <cstdint>
#include <functional>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "inspect/RuleKind.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

// What the lookup gave one key.
enum class KeyOutcome { NotFound, Matched, CatchAll };

// The counts of one entry, in lookup order.
struct EntryCoverage {
    std::uint32_t position = 0;  // 1-based, as dump numbers entries
    CString key;                 // the stored key
    std::uint64_t matched = 0;   // keys it answered by matching them
    std::uint64_t catchAll = 0;  // rule two: keys it answered as the catch-all
};

// The totals of a bill.
struct CoverageSummary {
    std::uint64_t keys = 0;
    std::uint64_t found = 0;     // matched or by the catch-all
    std::uint64_t catchAll = 0;  // of found, by the catch-all
    std::uint64_t notFound = 0;
    std::uint32_t entries = 0;
    std::uint32_t entriesUsed = 0;  // entries that answered at least one key
};

class CoverageCounter {
  public:
    // Counts against manager's rule-one index, or its rule-two index with
    // kind Two. Raises std::bad_alloc when the counters cannot be allocated.
    CoverageCounter(const CCatalogRulesManager& manager, RuleKind kind);

    // Looks key up as the host's lookup does and counts its answer.
    KeyOutcome Count(const CString& key);

    // Each entry's counts, in lookup order.
    void ForEachEntry(const std::function<void(const EntryCoverage&)>& visit) const;

    const CoverageSummary& Summary() const noexcept { return m_summary; }
    // The most keys any one entry answered in either way, so that a report
    // can size its columns before it writes the first entry.
    std::uint64_t LargestCount() const noexcept { return m_largest; }

  private:
    template <class Entry>
    KeyOutcome Add(const LocatedEntry<Entry>& answer);
    template <class Index>
    void VisitEntries(const Index& index,
                      const std::function<void(const EntryCoverage&)>& visit) const;

    const CCatalogRulesManager& m_manager;
    RuleKind m_kind;
    std::vector<std::uint64_t> m_matched;   // by position in lookup order
    std::vector<std::uint64_t> m_catchAll;  // rule two only
    CoverageSummary m_summary;
    std::uint64_t m_largest = 0;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_COVERAGE_COUNTER_H
