// SPDX-License-Identifier: MIT
#include "HiddenEntryGroups.h"

#include <cstring>
#include <map>
#include <utility>

using inspect::Diagnostic;
using inspect::FileReport;
using inspect::HidingEntry;

namespace rulelib {

namespace {

bool Unreachable(const Diagnostic& d) {
    return std::strcmp(d.code, "unreachable-entry") == 0;
}

bool Grouped(const Diagnostic& d) {
    return !d.hiddenBy.empty() && (Unreachable(d) || std::strcmp(d.code, "longer-keys-only") == 0);
}

// Whether d is named on the line of by: an unreachable entry on the line
// of each entry that takes its keys, one that longer keys only reach on
// the line of the entry that ends the search.
bool GroupedUnder(const Diagnostic& d, const HidingEntry& by) {
    return Unreachable(d) == (std::strcmp(by.how, "ends-search") != 0);
}

std::string Entry(int position, const CString& key) {
    return "entry " + std::to_string(position) + " " + inspect::Quoted(key);
}

std::string GroupMessage(const char* code, const HidingEntry& by,
                         const std::vector<const Diagnostic*>& hidden) {
    const bool unreachable = std::strcmp(code, "unreachable-entry") == 0;
    const std::size_t count = hidden.size();
    std::string out = Entry(by.position, by.key);
    if (unreachable)
        out +=
            std::string(std::strcmp(by.how, "catch-all") == 0 ? " takes the keys of " : " hides ") +
            std::to_string(count) + (count == 1 ? " entry" : " entries") +
            " that no key gets as its answer: ";
    else
        out += " has more segments than " + std::to_string(count) +
               (count == 1 ? " later entry" : " later entries") +
               ", which keys of their own segment count never reach (only keys of more "
               "segments do): ";
    for (std::size_t i = 0; i < count && i < kHiddenNamed; ++i)
        out += (i == 0 ? "" : ", ") + Entry(hidden[i]->position, hidden[i]->key);
    if (count > kHiddenNamed)
        out += " and " + std::to_string(count - kHiddenNamed) + " more";
    return out;
}

}  // namespace

std::vector<TextLine> TextLines(const FileReport& report) {
    std::vector<TextLine> lines;
    // Per group (code, hiding entry): its line and its members.
    struct Group {
        std::size_t line;
        const HidingEntry* by;
        std::vector<const Diagnostic*> members;
    };
    std::map<std::pair<std::string, int>, Group> groups;
    for (const Diagnostic& d : report.diagnostics) {
        if (!Grouped(d)) {
            lines.push_back(
                {d.severity, d.code, {d.line, d.column, d.utf16Column, d.byteColumn}, d.message});
            continue;
        }
        for (const HidingEntry& by : d.hiddenBy) {
            if (!GroupedUnder(d, by))
                continue;
            auto [group, added] =
                groups.try_emplace({d.code, by.position}, Group{lines.size(), &by, {}});
            if (added)
                lines.push_back({d.severity, d.code, by.at, std::string()});
            group->second.members.push_back(&d);
        }
    }
    for (const auto& [id, group] : groups)
        lines[group.line].message = GroupMessage(id.first.c_str(), *group.by, group.members);
    return lines;
}

void WriteHiddenBy(JsonWriter& json, const Diagnostic& d) {
    if (d.hiddenBy.empty() || !Unreachable(d))
        return;
    json.Key("hiddenBy").BeginArray();
    for (const HidingEntry& by : d.hiddenBy) {
        json.BeginObject().Key("key").String(by.key).Key("position").Int(by.position);
        json.Key("how").StringUtf8(by.how).EndObject();
    }
    json.EndArray();
}

}  // namespace rulelib
