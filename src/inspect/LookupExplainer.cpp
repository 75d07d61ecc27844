// SPDX-License-Identifier: MIT
#include "inspect/LookupExplainer.h"

#include "framework/ProjectLib.h"
#include "rules/LiteralLookup.h"

namespace inspect {

namespace {

// The tracer: keeps what the scan reports, with entries as the index's
// pointers until the scan is over. Of the near misses it keeps one more
// than it shows, since the catch-all that answers may turn out to be one.
template <class Entry>
class Tracer {
  public:
    explicit Tracer(int limit) : m_limit(limit) {}

    void Examine(const Entry* entry, int) { m_current = {m_current.position + 1, entry}; }
    void Mismatch(const Entry*, int position, const CString& query, const CString& stored) {
        if (position == 0)
            return;
        ++m_nearMissCount;
        if (m_catchAll.entry == m_current.entry)
            m_catchAllIsNearMiss = true;
        if (static_cast<int>(m_nearMisses.size()) <= m_limit)
            m_nearMisses.push_back({m_current, position + 1,
                                    GS2BillCommonToolkit::NormalisedText(query),
                                    GS2BillCommonToolkit::NormalisedText(stored)});
    }
    void Longer(const Entry*) { m_endedBy = m_current; }
    void CatchAll(const Entry*, int position) {
        m_catchAll = m_current;
        m_catchAllSegment = position + 1;
        m_catchAllIsNearMiss = false;
    }
    void Match(const Entry*) { m_matched = m_current; }

    // The explanation of answer, the scan's result; production is the
    // production lookup's.
    Explained Finish(const Entry* answer, const Entry* production) const {
        Explained out;
        out.agrees = answer == production;
        out.endedBy = Shown(m_endedBy);
        const bool byCatchAll = answer && answer != m_matched.entry;
        out.answer = Shown(byCatchAll ? m_catchAll : m_matched);
        int count = m_nearMissCount;
        if (byCatchAll) {
            out.catchAll = out.answer;
            out.catchAllSegment = m_catchAllSegment;
            count -= m_catchAllIsNearMiss ? 1 : 0;
        }
        for (const Missed& miss : m_nearMisses) {
            if (static_cast<int>(out.nearMisses.size()) == m_limit)
                break;
            if (!byCatchAll || miss.place.entry != answer)
                out.nearMisses.push_back(
                    {Shown(miss.place), miss.segment, miss.query, miss.stored});
        }
        out.leftOut = count - static_cast<int>(out.nearMisses.size());
        return out;
    }

  private:
    struct At {
        int position = 0;
        const Entry* entry = nullptr;
    };
    struct Missed {
        At place;
        int segment;
        CString query;
        CString stored;
    };

    static Place Shown(const At& at) {
        return at.entry ? Place{at.position, at.entry->Key()} : Place{};
    }

    int m_limit;
    At m_current;
    At m_matched;
    At m_endedBy;
    At m_catchAll;
    int m_catchAllSegment = 0;
    bool m_catchAllIsNearMiss = false;  // the catch-all was given up after its "other"
    std::vector<Missed> m_nearMisses;
    int m_nearMissCount = 0;
};

}  // namespace

Explained ExplainKey(const CCatalogRulesManager& manager, bool ruleTwo, const CString& key,
                     int limit) {
    if (ruleTwo) {
        Tracer<CCatalogRulesManager::RuleTwoEntry> tracer(limit);
        const auto* answer = rulelookup::LiteralRuleTwo(manager.RuleTwoEntries(), key, tracer);
        return tracer.Finish(answer, manager.FindRuleTwoEntry(key));
    }
    Tracer<CCatalogRulesManager::RuleOneEntry> tracer(limit);
    const auto* answer = rulelookup::LiteralRuleOne(manager.RuleOneEntries(), key, tracer);
    return tracer.Finish(answer, manager.FindRuleOneEntry(key));
}

}  // namespace inspect
