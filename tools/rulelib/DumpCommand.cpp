// SPDX-License-Identifier: MIT
// rulelib dump: one rule file read by a catalog rules manager, with every
// entry of both indexes in iteration order, the order the lookups scan.
//
// The output is written entry by entry: a rule-two item of N codes makes N
// entries that each show all N codes, so the output grows as N² while the
// memory stays that of the loaded file and one entry. The text table is
// measured in a first pass over the entries and written in a second.
#include "DumpCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CsvWriter.h"
#include "ItemFields.h"
#include "JsonWriter.h"
#include "PathArgument.h"
#include "RepeatedFields.h"
#include "StreamedTable.h"
#include "TextTable.h"
#include "inspect/Categories.h"
#include "inspect/OpenedRuleFile.h"

using inspect::CategoryText;

namespace rulelib {

namespace {

template <class Index>
void WriteEntries(JsonWriter& json, const char* name, const Index& index, const OutputSink& out) {
    json.Key(name).BeginArray();
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        json.BeginObject().Key("key").String(entry->Key());
        WriteItemFields(json, *entry->Item());
        json.EndObject();
        out(json.Take());
    }
    json.EndArray();
}

void WriteJson(const CString& file, bool opened, CCatalogRulesManager& manager,
               const OutputSink& out) {
    JsonWriter json;
    json.BeginObject();
    json.Key("path").String(file);
    json.Key("opened").Bool(opened);
    json.Key("managerType").Int(manager.GetManagerType());
    json.Key("category").String(CategoryText(manager.GetManagerType()));
    WriteEntries(json, "ruleOne", manager.RuleOneEntries(), out);
    WriteEntries(json, "ruleTwo", manager.RuleTwoEntries(), out);
    json.EndObject();
    out(json.Take() + "\n");
}

template <class Entry>
std::vector<std::string> EntryCells(unsigned number, const Entry& entry, RepeatedFields& fields,
                                    bool measuring) {
    std::vector<std::string> cells = {std::to_string(number), Utf8(entry.Key())};
    for (std::string& cell : fields.For(ItemFieldValues(*entry.Item()), measuring,
                                        [&entry] { return ItemFieldCells(*entry.Item()); }))
        cells.push_back(std::move(cell));
    return cells;
}

template <class Index>
void WriteEntryTable(const char* title, RuleKind kind, const Index& index, const OutputSink& out) {
    const unsigned count = index.EntryCount();
    out(std::string(title) + ": " + std::to_string(count) +
        (count == 1 ? " entry\n" : " entries\n"));
    if (count == 0)
        return;
    std::vector<std::string> headers = {"#", "key"};
    for (std::string& field : ItemFieldNames(kind))
        headers.push_back(std::move(field));
    StreamedTable table(std::move(headers));
    table.AlignRight(0);
    RepeatedFields measured;
    unsigned number = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry))
        table.Measure(EntryCells(++number, *entry, measured, true));
    out(table.Heading("  "));
    RepeatedFields shown;
    number = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry))
        out(table.Line(EntryCells(++number, *entry, shown, false), "  "));
}

void WriteText(const CString& file, bool opened, CCatalogRulesManager& manager,
               const OutputSink& out) {
    const int type = manager.GetManagerType();
    TextTable header;
    header.AddRow({"file", Utf8(file)});
    header.AddRow({"opened", opened ? "yes" : "no: the file cannot be read"});
    header.AddRow({"category",
                   type == 0 ? "none (type 0)"
                             : Utf8(CategoryText(type)) + " (type " + std::to_string(type) + ")"});
    out(header.Render() + "\n");
    WriteEntryTable("rule one", RuleKind::One, manager.RuleOneEntries(), out);
    out("\n");
    WriteEntryTable("rule two", RuleKind::Two, manager.RuleTwoEntries(), out);
}

// One record an entry, rule one's first, under the fields of rule one,
// which hold those of rule two: a rule-two entry leaves qdparent, qdchild
// and multichild empty.
template <class Index>
void WriteCsvEntries(const char* rule, RuleKind kind, const Index& index, const OutputSink& out) {
    const std::vector<std::string> all = ItemFieldNames(RuleKind::One);
    const std::vector<std::string> own = ItemFieldNames(kind);
    unsigned number = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        const std::vector<std::string> cells = ItemFieldCells(*entry->Item());
        std::vector<std::string> record = {rule, std::to_string(++number), Utf8(entry->Key())};
        for (const std::string& field : all) {
            const auto at = std::find(own.begin(), own.end(), field);
            record.push_back(at == own.end() ? std::string()
                                             : cells[static_cast<std::size_t>(at - own.begin())]);
        }
        out(CsvRecord(record));
    }
}

void WriteCsv(CCatalogRulesManager& manager, const OutputSink& out) {
    std::vector<std::string> headers = {"rule", "#", "key"};
    for (std::string& field : ItemFieldNames(RuleKind::One))
        headers.push_back(std::move(field));
    out(std::string(kCsvByteOrderMark) + CsvRecord(headers));
    WriteCsvEntries("one", RuleKind::One, manager.RuleOneEntries(), out);
    WriteCsvEntries("two", RuleKind::Two, manager.RuleTwoEntries(), out);
}

}  // namespace

int DumpRuleFile(const DumpOptions& options, const OutputSink& out) {
    if (!PathFits(options.file, "dump", PathTaken::RuleFile))
        return kExitUsage;
    const CString file = ArgText(options.file);
    inspect::OpenedRuleFile opened(file);
    CCatalogRulesManager& manager = opened.Manager();
    if (options.csv) {
        // The records have no room for it, and an empty table must not
        // pass for an empty file.
        if (!opened.Opened())
            WriteError("\"" + options.file + "\" cannot be read: it holds no entries");
        WriteCsv(manager, out);
    } else if (options.json) {
        WriteJson(file, opened.Opened(), manager, out);
    } else {
        WriteText(file, opened.Opened(), manager, out);
    }
    return kExitSuccess;
}

int RunDump(const DumpOptions& options) {
    return DumpRuleFile(options, WriteOut);
}

}  // namespace rulelib
