// rulelib explain: how the lookup of each key reached its answer, told by
// the literal reference scan as it runs (a tracer of rules/LiteralLookup.h)
// on the manager find selects. The traced answer is held against the
// production lookup's, so explain never explains an answer find would not
// give.
//
// A near miss is an entry the scan examined and gave up after at least one
// leading segment matched: the first segment that did not, with both texts
// as the matcher compared them. Entries that failed at their first segment,
// or only by their number of segments, are no near misses, and neither is
// the entry that answers.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "LoadedFolder.h"
#include "Selection.h"
#include "TextTable.h"
#include "framework/ProjectLib.h"
#include "rules/LiteralLookup.h"

namespace rulelib {

namespace {

// An entry's stored key and its 1-based place in lookup order, as dump
// numbers entries; position 0 when there is no such entry.
struct Place {
    int position = 0;
    CString entry;
};

struct NearMiss {
    Place place;
    int segment = 0;  // 1-based: the first that did not match
    CString query;    // both normalised, as the matcher compares them
    CString stored;
};

// What one scan did for one key.
struct Explained {
    bool agrees = true;  // the traced answer is the production lookup's
    Place answer;
    Place endedBy;   // rule one: the entry with more segments that ended the search
    Place catchAll;  // rule two: the catch-all that answered
    int catchAllSegment = 0;
    std::vector<NearMiss> nearMisses;  // at most the limit
    int leftOut = 0;                   // near misses beyond the limit
};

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

// A text in quotes, as the text output shows it.
std::string Quoted(const CString& text) {
    return "\"" + Printable(Utf8(text)) + "\"";
}

std::string PlaceText(const Place& place) {
    return "entry #" + std::to_string(place.position) + " " + Quoted(place.entry);
}

std::string AnswerLine(const CString& key, const Explained& e) {
    std::string line = "key " + Quoted(key) + ": ";
    if (e.catchAll.position != 0)
        return line + PlaceText(e.answer) +
               " answers as the catch-all: no entry matches every segment, and its \"other\" "
               "(segment " +
               std::to_string(e.catchAllSegment) + ") is the last one the search reached\n";
    if (e.answer.position != 0)
        return line + PlaceText(e.answer) + " answers: every one of its segments matches\n";
    if (e.endedBy.position != 0)
        return line + "not found: " + PlaceText(e.endedBy) +
               " has more segments than the key, which ends the search\n";
    return line + "not found\n";
}

std::string RenderText(const CString& key, const Explained& e) {
    std::string out = AnswerLine(key, e);
    if (e.nearMisses.empty()) {
        out += "  no near misses\n";
    } else {
        out +=
            "  near misses, with the first segment that does not match, as the matcher "
            "compares it:\n";
        TextTable table({"#", "entry", "segment", "query", "stored"});
        table.AlignRight(0);
        table.AlignRight(2);
        for (const NearMiss& miss : e.nearMisses)
            table.AddRow({std::to_string(miss.place.position), Utf8(miss.place.entry),
                          std::to_string(miss.segment), "\"" + Utf8(miss.query) + "\"",
                          "\"" + Utf8(miss.stored) + "\""});
        out += table.Render("    ");
    }
    if (e.leftOut > 0)
        out += "  " + std::to_string(e.leftOut) +
               (e.leftOut == 1 ? " more near miss" : " more near misses") +
               " left out; --all shows every one\n";
    return out + "\n";
}

void WritePlace(JsonWriter& json, const Place& place) {
    json.Key("position").Int(place.position).Key("entry").String(place.entry);
}

std::string RenderJson(const CString& key, const Explained& e, const CString& file) {
    JsonWriter json;
    json.BeginObject().Key("key").String(key).Key("found").Bool(e.answer.position != 0);
    if (e.answer.position != 0) {
        WritePlace(json.Key("answer").BeginObject(), e.answer);
        json.EndObject();
    }
    if (e.endedBy.position != 0) {
        WritePlace(json.Key("endedBy").BeginObject(), e.endedBy);
        json.EndObject();
    }
    if (e.catchAll.position != 0) {
        WritePlace(json.Key("catchAll").BeginObject(), e.catchAll);
        json.Key("segment").Int(e.catchAllSegment).EndObject();
    }
    json.Key("nearMisses").BeginArray();
    for (const NearMiss& miss : e.nearMisses) {
        WritePlace(json.BeginObject(), miss.place);
        json.Key("segment").Int(miss.segment);
        json.Key("query").String(miss.query).Key("stored").String(miss.stored);
        json.EndObject();
    }
    json.EndArray().Key("nearMissesLeftOut").Int(e.leftOut);
    json.Key("file").String(file).EndObject();
    return json.Text() + "\n";
}

std::string Header(const ExplainOptions& options, int type, const CString& file) {
    return std::string(options.lookup.ruleTwo ? "rule-two" : "rule-one") + " lookup of type " +
           std::to_string(type) + " in " + Quoted(file) + "\n\n";
}

std::string Summary(int count, int missing) {
    return std::to_string(count) + (count == 1 ? " key: " : " keys: ") +
           std::to_string(count - missing) + " found, " + std::to_string(missing) + " not found\n";
}

}  // namespace

int RunExplain(const ExplainOptions& options) {
    LoadedFolder loaded;
    QvBillGs2QdRuleLib::IBaseRulesManager* selected = SelectManager(loaded, options.lookup);
    if (!selected)
        return kExitUsage;
    const CCatalogRulesManager* manager = AsCatalog(selected);
    if (!manager) {
        WriteError("the selected rules manager is not a catalog rules manager: nothing to explain");
        return kExitUsage;
    }
    const CString& file = manager->GetFilePath();
    const int limit = options.all ? INT_MAX : kNearMissCap;
    const bool json = options.lookup.json;
    if (!json)
        WriteOut(Header(options, selected->GetManagerType(), file));
    int count = 0;
    int missing = 0;
    bool fault = false;
    ForEachKey(options.lookup.keys, [&](const CString& key) {
        if (fault)
            return;
        const Explained e = ExplainKey(*manager, options.lookup.ruleTwo, key, limit);
        if (!e.agrees) {
            WriteError("internal fault: the traced lookup of the key \"" + Utf8(key) +
                       "\" does not give the lookup's answer; please report it");
            fault = true;
            return;
        }
        ++count;
        missing += e.answer.position == 0 ? 1 : 0;
        WriteOut(json ? RenderJson(key, e, file) : RenderText(key, e));
    });
    if (fault)
        return kExitUsage;
    if (!json)
        WriteOut(Summary(count, missing));
    return missing == 0 ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
