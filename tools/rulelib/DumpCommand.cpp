// rulelib dump: one rule file read by a catalog rules manager, with every
// entry of both indexes in iteration order, the order the lookups scan.
#include <algorithm>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "CsvWriter.h"
#include "ItemFields.h"
#include "JsonWriter.h"
#include "TextTable.h"
#include "inspect/Categories.h"
#include "platform/vantor/CFileToolkit.h"
#include "rules/CCatalogRulesManager.h"

using inspect::CategoryText;

namespace rulelib {

namespace {

template <class Index>
void WriteEntries(JsonWriter& json, const char* name, const Index& index) {
    json.Key(name).BeginArray();
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        json.BeginObject().Key("key").String(entry->Key());
        WriteItemFields(json, *entry->Item());
        json.EndObject();
    }
    json.EndArray();
}

template <class Index>
std::string RenderEntries(const char* title, RuleKind kind, const Index& index) {
    std::vector<std::string> headers = {"#", "key"};
    for (std::string& field : ItemFieldNames(kind))
        headers.push_back(std::move(field));
    TextTable table(std::move(headers));
    table.AlignRight(0);
    int number = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        std::vector<std::string> cells = {std::to_string(++number), Utf8(entry->Key())};
        for (std::string& cell : ItemFieldCells(*entry->Item()))
            cells.push_back(std::move(cell));
        table.AddRow(std::move(cells));
    }
    const unsigned count = index.EntryCount();
    std::string out = std::string(title) + ": " + std::to_string(count) +
                      (count == 1 ? " entry\n" : " entries\n");
    if (count > 0)
        out += table.Render("  ");
    return out;
}

std::string RenderJson(const CString& file, bool opened, CCatalogRulesManager& manager) {
    JsonWriter json;
    json.BeginObject();
    json.Key("path").String(file);
    json.Key("opened").Bool(opened);
    json.Key("managerType").Int(manager.GetManagerType());
    json.Key("category").String(CategoryText(manager.GetManagerType()));
    WriteEntries(json, "ruleOne", manager.RuleOneEntries());
    WriteEntries(json, "ruleTwo", manager.RuleTwoEntries());
    json.EndObject();
    return json.Text() + "\n";
}

std::string RenderText(const CString& file, bool opened, CCatalogRulesManager& manager) {
    const int type = manager.GetManagerType();
    TextTable header;
    header.AddRow({"file", Utf8(file)});
    header.AddRow({"opened", opened ? "yes" : "no: the file cannot be read"});
    header.AddRow({"category",
                   type == 0 ? "none (type 0)"
                             : Utf8(CategoryText(type)) + " (type " + std::to_string(type) + ")"});
    return header.Render() + "\n" +
           RenderEntries("rule one", RuleKind::One, manager.RuleOneEntries()) + "\n" +
           RenderEntries("rule two", RuleKind::Two, manager.RuleTwoEntries());
}

// One record an entry, rule one's first, under the fields of rule one,
// which hold those of rule two: a rule-two entry leaves qdparent, qdchild
// and multichild empty.
template <class Index>
std::string CsvEntries(const char* rule, RuleKind kind, const Index& index) {
    const std::vector<std::string> all = ItemFieldNames(RuleKind::One);
    const std::vector<std::string> own = ItemFieldNames(kind);
    std::string out;
    unsigned number = 0;
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry)) {
        const std::vector<std::string> cells = ItemFieldCells(*entry->Item());
        std::vector<std::string> record = {rule, std::to_string(++number), Utf8(entry->Key())};
        for (const std::string& field : all) {
            const auto at = std::find(own.begin(), own.end(), field);
            record.push_back(at == own.end() ? std::string()
                                             : cells[static_cast<std::size_t>(at - own.begin())]);
        }
        out += CsvRecord(record);
    }
    return out;
}

std::string RenderCsv(CCatalogRulesManager& manager) {
    std::vector<std::string> headers = {"rule", "#", "key"};
    for (std::string& field : ItemFieldNames(RuleKind::One))
        headers.push_back(std::move(field));
    return std::string(kCsvByteOrderMark) + CsvRecord(headers) +
           CsvEntries("one", RuleKind::One, manager.RuleOneEntries()) +
           CsvEntries("two", RuleKind::Two, manager.RuleTwoEntries());
}

}  // namespace

int RunDump(const DumpOptions& options) {
    const CString file = ArgText(options.file);
    if (!vantor::commkit::CFileToolkit::FileExist(file)) {
        WriteError("no such file: \"" + options.file + "\"");
        return kExitUsage;
    }
    CCatalogRulesManager manager;
    const bool opened = manager.OpenRuleFile(file);
    if (options.csv) {
        // The records have no room for it, and an empty table must not
        // pass for an empty file.
        if (!opened)
            WriteError("\"" + options.file + "\" cannot be read: it holds no entries");
        WriteOut(RenderCsv(manager));
    } else {
        WriteOut(options.json ? RenderJson(file, opened, manager)
                              : RenderText(file, opened, manager));
    }
    return kExitSuccess;
}

}  // namespace rulelib
