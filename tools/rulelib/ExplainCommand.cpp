// SPDX-License-Identifier: MIT
// rulelib explain: how the lookup of each key reached its answer
// (inspect/LookupExplainer.h) on the manager find selects, as text or JSON
// Lines. An explanation whose traced answer is not the lookup's is an
// internal fault: explain never explains an answer find would not give.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "Selection.h"
#include "TextTable.h"
#include "inspect/LoadedFolder.h"
#include "inspect/LookupExplainer.h"
#include "inspect/UnreachedMatches.h"

using inspect::AsCatalog;
using inspect::Explained;
using inspect::ExplainKey;
using inspect::LoadedFolder;
using inspect::NearMiss;
using inspect::Place;

namespace rulelib {

namespace {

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

// With --all: the entries that match the key in full but stand after the
// entry that answered or ended its search, so that the lookup never gets
// to them (check reports an entry that no key gets as unreachable-entry).
std::vector<Place> Unreached(const ExplainOptions& options, const CCatalogRulesManager& manager,
                             const CString& key, const Explained& e) {
    if (!options.all)
        return {};
    const int after = e.endedBy.position != 0    ? e.endedBy.position
                      : e.catchAll.position == 0 ? e.answer.position
                                                 : 0;
    if (after == 0)
        return {};
    return inspect::UnreachedMatches(manager, options.lookup.ruleTwo, key, after);
}

std::string UnreachedText(const std::vector<Place>& unreached) {
    if (unreached.empty())
        return "";
    std::string out = "  matching in full, but never reached for this key:";
    for (std::size_t i = 0; i < unreached.size(); ++i)
        out += (i == 0 ? " " : ", ") + PlaceText(unreached[i]);
    return out + "\n";
}

std::string RenderText(const CString& key, const Explained& e,
                       const std::vector<Place>& unreached) {
    std::string out = AnswerLine(key, e) + UnreachedText(unreached);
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

std::string RenderJson(const CString& key, const Explained& e, const CString& file,
                       const std::vector<Place>* unreached) {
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
    if (unreached) {
        json.Key("unreached").BeginArray();
        for (const Place& place : *unreached) {
            WritePlace(json.BeginObject(), place);
            json.EndObject();
        }
        json.EndArray();
    }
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
        const std::vector<Place> unreached = Unreached(options, *manager, key, e);
        WriteOut(json ? RenderJson(key, e, file, options.all ? &unreached : nullptr)
                      : RenderText(key, e, unreached));
    });
    if (fault)
        return kExitInternal;
    if (!json)
        WriteOut(Summary(count, missing));
    return missing == 0 ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
