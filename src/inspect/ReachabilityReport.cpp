// SPDX-License-Identifier: MIT
#include "inspect/ReachabilityReport.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ProjectLib.h"
#include "index/FlatTable.h"
#include "inspect/Reachability.h"
#include "rules/RuleKeys.h"

namespace inspect {

namespace {

// The index's keys where its entries keep them, in lookup order.
template <class Index>
std::vector<RuleKeyView> KeysInLookupOrder(const Index& index) {
    std::vector<RuleKeyView> keys;
    keys.reserve(index.EntryCount());
    index.ForEachEntry([&keys](const auto* entry) { keys.push_back(entry->KeyView()); });
    return keys;
}

// Where the entries the findings name were last filed from: only those
// keys are looked for, so a file without findings costs no table, and a
// filing of another key costs a probe by the hash it was filed with.
class Places {
  public:
    Places(const std::vector<Filing>& filed, const std::vector<RuleKeyView>& keys,
           const Reachability& result) {
        for (const ReachFinding& finding : result.findings) {
            Want(keys[finding.entry].Text());
            for (const HiddenBy& by : finding.hiddenBy)
                Want(keys[by.position].Text());
        }
        if (m_places.empty())
            return;
        for (const Filing& filing : filed) {
            if (Place* const place = Lookup(filing.key, filing.hash))
                place->at = filing.at;
        }
    }

    vantor::access::SourcePosition At(const CString& key) {
        const Place* const place = Lookup(key, KeyHashOf(key));
        return place ? place->at : vantor::access::SourcePosition{};
    }

  private:
    struct Place {
        CString key;
        vantor::access::SourcePosition at;
        std::size_t next;  // the next place of the same hash, or kNoPlace
    };
    static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

    void Want(const CString& key) {
        const std::size_t hash = KeyHashOf(key);
        if (Lookup(key, hash))
            return;
        const std::size_t* const first = m_first.Find(hash);
        m_places.push_back({key, vantor::access::SourcePosition{}, first ? *first : kNoPlace});
        m_first.Assign(hash, m_places.size() - 1);
    }

    Place* Lookup(const CString& key, std::size_t hash) {
        const std::size_t* const first = m_first.Find(hash);
        for (std::size_t at = first ? *first : kNoPlace; at != kNoPlace; at = m_places[at].next) {
            if (m_places[at].key == key)
                return &m_places[at];
        }
        return nullptr;
    }

    ruleindex::FlatTable<std::size_t> m_first;  // a hash -> the latest place of it
    std::vector<Place> m_places;
};

class Writer {
  public:
    Writer(FileReport& report, const std::vector<RuleKeyView>& keys, bool ruleTwo, Places& places)
        : m_report(report), m_keys(keys), m_ruleTwo(ruleTwo), m_places(places) {}

    void Add(const ReachFinding& finding) {
        switch (finding.kind) {
            case ReachKind::Unreachable:
                Unreachable(finding);
                return;
            case ReachKind::LongerKeysOnly:
                LongerKeysOnly(finding);
                return;
            case ReachKind::CatchAllLookalike:
                Lookalike(finding);
                return;
        }
    }

    void Stopped(const Reachability& result) {
        m_report.Add(Severity::Info, "reachability-incomplete", 0, 0,
                     "stopped comparing entries after " + std::to_string(result.comparisons) +
                         " comparisons with entries holding a wildcard, at entry " +
                         std::to_string(result.stoppedAt + 1) + " of " +
                         std::to_string(m_keys.size()) +
                         " in lookup order: entries from there on that only a wildcard entry "
                         "hides are not reported");
    }

  private:
    std::string Entry(std::size_t position) const {
        return "entry " + std::to_string(position + 1) + " " + Quoted(m_keys[position].Text());
    }

    Diagnostic& Warn(const char* code, std::size_t entry, std::string message) {
        const vantor::access::SourcePosition at = m_places.At(m_keys[entry].Text());
        Diagnostic& d = m_report.Add(Severity::Warning, code, at, std::move(message));
        d.key = m_keys[entry].Text();
        d.position = static_cast<int>(entry + 1);
        return d;
    }

    void AddHider(Diagnostic& d, const HiddenBy& by) {
        const vantor::access::SourcePosition at = m_places.At(m_keys[by.position].Text());
        d.hiddenBy.push_back({m_keys[by.position].Text(), static_cast<int>(by.position + 1),
                              HideHowName(by.how), at});
    }

    std::string Why(const HiddenBy& by, int segments) const {
        switch (by.how) {
            case HideHow::EndsSearch:
                return "keys of " + std::to_string(segments) + " segments stop at " +
                       Entry(by.position) + ", which has more";
            case HideHow::CatchAll:
                return "every key that records it as the catch-all is recorded again by the "
                       "later " +
                       Entry(by.position);
            case HideHow::Answers:
                break;
        }
        return std::string(m_ruleTwo ? "every key that matches it in full"
                                     : "every key it matches") +
               " is answered first by " + Entry(by.position);
    }

    void Unreachable(const ReachFinding& finding) {
        std::string why;
        for (const HiddenBy& by : finding.hiddenBy)
            why += (why.empty() ? "" : "; ") + Why(by, finding.segments);
        Diagnostic& d = Warn("unreachable-entry", finding.entry,
                             Entry(finding.entry) + " in lookup order is never an answer: " + why +
                                 "; remove it, or make the entry that hides it narrower");
        for (const HiddenBy& by : finding.hiddenBy)
            AddHider(d, by);
    }

    void LongerKeysOnly(const ReachFinding& finding) {
        const HiddenBy& by = finding.hiddenBy.front();
        Diagnostic& d =
            Warn("longer-keys-only", finding.entry,
                 Entry(finding.entry) + " in lookup order has " + std::to_string(finding.segments) +
                     " segments, but " + Why(by, finding.segments) + ": only keys of at least " +
                     std::to_string(finding.minSegments) + " segments reach it");
        AddHider(d, by);
    }

    void Lookalike(const ReachFinding& finding) {
        const CSimpleArray<CString> segments = GS2BillCommonToolkit::API_GetValueList(
            m_keys[finding.entry].Text(), rulekeys::kSegmentSeparator);
        Warn("catch-all-lookalike", finding.entry,
             "segment " + std::to_string(finding.segment + 1) + " of " + Entry(finding.entry) +
                 " is " + Quoted(segments[finding.segment]) +
                 ", which reads as \"other\" once folded or trimmed, but only \"other\" as it "
                 "stands is the catch-all: lookups compare this one as text; write \"other\" "
                 "for a catch-all");
    }

    FileReport& m_report;
    const std::vector<RuleKeyView>& m_keys;
    bool m_ruleTwo;
    Places& m_places;
};

}  // namespace

void ReportReachability(FileReport& report, const CCatalogRulesManager& catalog) {
    const bool ruleTwo = report.layout == Layout::RuleTwo;
    const std::vector<RuleKeyView> keys = ruleTwo ? KeysInLookupOrder(catalog.RuleTwoEntries())
                                                  : KeysInLookupOrder(catalog.RuleOneEntries());
    const std::size_t budget = DefaultComparisonBudget(keys.size());
    const Reachability result =
        ruleTwo ? AnalyseRuleTwo(keys, budget) : AnalyseRuleOne(keys, budget);
    Places places(report.filed, keys, result);
    Writer writer(report, keys, ruleTwo, places);
    for (const ReachFinding& finding : result.findings)
        writer.Add(finding);
    if (result.stopped)
        writer.Stopped(result);
}

}  // namespace inspect
