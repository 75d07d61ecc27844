// SPDX-License-Identifier: MIT
// rulelib find: lookups through the host's interfaces, on the manager a
// host would select, with the stored key of the entry that answered.
#include <cstdint>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "CsvWriter.h"
#include "ItemFields.h"
#include "JsonWriter.h"
#include "Selection.h"
#include "TextTable.h"
#include "inspect/LoadedFolder.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;
using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;

using inspect::AsCatalog;
using inspect::LoadedFolder;

namespace rulelib {

namespace {

// How the answers are written. Keys from the command line make one aligned
// table, which needs every row first; keys from standard input are answered
// as they arrive, so their text rows are separated by tabs instead (a tab in
// a value is shown as \t, so every tab separates two columns).
enum class FindForm { Table, Rows, Json, Csv };

FindForm FormOf(const FindOptions& options) {
    if (options.json)
        return FindForm::Json;
    if (options.csv)
        return FindForm::Csv;
    return ReadsStandardInput(options.keys) ? FindForm::Rows : FindForm::Table;
}

// Writes one answer a key, all but the aligned table as soon as it is given.
class FindReport {
  public:
    FindReport(RuleKind kind, FindForm form, const CString& file)
        : m_form(form),
          m_file(file),
          m_fileJson(JsonQuote(file)),
          m_headers(Headers(kind)),
          m_fieldCount(ItemFieldNames(kind).size()) {
        if (m_form == FindForm::Table)
            m_table = TextTable(m_headers);
    }

    void Begin() {
        if (m_form == FindForm::Table || m_form == FindForm::Rows)
            WriteOut("file: " + Printable(Utf8(m_file)) + "\n");
        if (m_form == FindForm::Rows)
            WriteOut(TabRow(m_headers));
        if (m_form == FindForm::Csv) {
            std::vector<std::string> headers = m_headers;
            headers.insert(headers.begin() + 1, "found");
            headers.push_back("file");
            WriteOut(std::string(kCsvByteOrderMark) + CsvRecord(headers));
        }
    }

    template <class Item>
    void Add(const CString& key, const CString& entryKey, Item* item) {
        ++m_count;
        if (!item)
            ++m_missing;
        switch (m_form) {
            case FindForm::Json:
                WriteOut(JsonAnswer(key, entryKey, item));
                break;
            case FindForm::Csv:
                WriteOut(CsvRecord(CsvCells(key, entryKey, item)));
                break;
            case FindForm::Rows:
                WriteOut(TabRow(TextCells(key, entryKey, item)));
                break;
            case FindForm::Table:
                m_table.AddRow(TextCells(key, entryKey, item));
                break;
        }
    }

    void End() {
        if (m_form == FindForm::Table)
            WriteOut(m_table.Render());
        if (m_form == FindForm::Table || m_form == FindForm::Rows) {
            WriteOut(std::to_string(m_count) + (m_count == 1 ? " key: " : " keys: ") +
                     std::to_string(m_count - m_missing) + " found, " + std::to_string(m_missing) +
                     " not found\n");
        }
    }

    bool AllFound() const noexcept { return m_missing == 0; }

  private:
    static std::vector<std::string> Headers(RuleKind kind) {
        std::vector<std::string> headers = {"key", "entry"};
        for (std::string& field : ItemFieldNames(kind))
            headers.push_back(std::move(field));
        return headers;
    }

    static std::string TabRow(const std::vector<std::string>& cells) {
        std::string row;
        for (std::size_t i = 0; i < cells.size(); ++i)
            row += (i == 0 ? "" : "\t") + Printable(cells[i]);
        return row + "\n";
    }

    template <class Item>
    std::string JsonAnswer(const CString& key, const CString& entryKey, Item* item) const {
        JsonWriter line;
        line.BeginObject().Key("key").String(key).Key("found").Bool(item != nullptr);
        if (item) {
            line.Key("entry").String(entryKey);
            WriteItemFields(line, *item);
        }
        line.Key("file").Quoted(m_fileJson).EndObject();
        return line.Text() + "\n";
    }

    template <class Item>
    static std::vector<std::string> TextCells(const CString& key, const CString& entryKey,
                                              Item* item) {
        std::vector<std::string> cells = {Utf8(key), item ? Utf8(entryKey) : "(not found)"};
        if (item) {
            for (std::string& cell : ItemFieldCells(*item))
                cells.push_back(std::move(cell));
        }
        return cells;
    }

    template <class Item>
    std::vector<std::string> CsvCells(const CString& key, const CString& entryKey,
                                      Item* item) const {
        std::vector<std::string> cells = {Utf8(key), item ? "yes" : "no"};
        if (item) {
            cells.push_back(Utf8(entryKey));
            for (std::string& cell : ItemFieldCells(*item))
                cells.push_back(std::move(cell));
        } else {
            cells.resize(cells.size() + 1 + m_fieldCount);
        }
        cells.push_back(Utf8(m_file));
        return cells;
    }

    FindForm m_form;
    CString m_file;
    std::string m_fileJson;  // quoted once: every answer ends with it
    std::vector<std::string> m_headers;
    std::size_t m_fieldCount;
    TextTable m_table;
    std::uint64_t m_count = 0;
    std::uint64_t m_missing = 0;
};

// One answer, with the key of the entry that gave it.
template <class Entry>
void AddAnswer(FindReport& report, const CString& key, const Entry* entry) {
    report.Add(key, entry ? entry->Key() : CString(), entry ? entry->Item() : nullptr);
}

void FindEach(IBaseRulesManager& manager, bool ruleTwo, const std::vector<std::string>& keys,
              FindReport& report) {
    // The catalog manager names the entry that answered; any other manager
    // answers through the host's interface alone.
    const CCatalogRulesManager* catalog = AsCatalog(&manager);
    ForEachKey(keys, [&](const CString& key) {
        if (catalog && ruleTwo)
            AddAnswer(report, key, catalog->FindRuleTwoEntry(key));
        else if (catalog)
            AddAnswer(report, key, catalog->FindRuleOneEntry(key));
        else if (ruleTwo)
            report.Add(key, CString(), manager.FindCatalogRuleTwoItem(key));
        else
            report.Add(key, CString(), manager.FindCatalogRuleOneItem(key));
    });
}

}  // namespace

int RunFind(const FindOptions& options) {
    LoadedFolder loaded;
    IBaseRulesManager* manager = SelectManager(loaded, options);
    if (!manager)
        return kExitUsage;
    const CCatalogRulesManager* catalog = AsCatalog(manager);
    FindReport report(options.ruleTwo ? RuleKind::Two : RuleKind::One, FormOf(options),
                      catalog ? catalog->GetFilePath() : CString());
    report.Begin();
    FindEach(*manager, options.ruleTwo, options.keys, report);
    report.End();
    return report.AllFound() ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
