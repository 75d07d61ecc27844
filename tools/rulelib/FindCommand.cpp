// rulelib find: lookups through the host's interfaces, on the manager a
// host would select, with the stored key of the entry that answered.
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "ItemFields.h"
#include "JsonWriter.h"
#include "LoadedFolder.h"
#include "Selection.h"
#include "TextTable.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;
using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;

namespace rulelib {

namespace {

// Collects one result a key, as JSON Lines or as table rows.
class FindReport {
  public:
    FindReport(RuleKind kind, bool json) : m_json(json), m_table(Headers(kind)) {}

    template <class Item>
    void Add(const CString& key, const CString& entryKey, Item* item) {
        ++m_count;
        if (!item)
            ++m_missing;
        if (m_json) {
            JsonWriter line;
            line.BeginObject().Key("key").String(key).Key("found").Bool(item != nullptr);
            if (item) {
                line.Key("entry").String(entryKey);
                WriteItemFields(line, *item);
            }
            line.EndObject();
            m_out += line.Text() + "\n";
            return;
        }
        std::vector<std::string> cells = {Utf8(key), item ? Utf8(entryKey) : "(not found)"};
        if (item) {
            for (std::string& cell : ItemFieldCells(*item))
                cells.push_back(std::move(cell));
        }
        m_table.AddRow(std::move(cells));
    }

    int Missing() const noexcept { return m_missing; }

    std::string Text() const {
        if (m_json)
            return m_out;
        return m_table.Render() + std::to_string(m_count) + (m_count == 1 ? " key: " : " keys: ") +
               std::to_string(m_count - m_missing) + " found, " + std::to_string(m_missing) +
               " not found\n";
    }

  private:
    static std::vector<std::string> Headers(RuleKind kind) {
        std::vector<std::string> headers = {"key", "entry"};
        for (std::string& field : ItemFieldNames(kind))
            headers.push_back(std::move(field));
        return headers;
    }

    bool m_json;
    TextTable m_table;
    std::string m_out;
    int m_count = 0;
    int m_missing = 0;
};

// One answer, with the key of the entry that gave it.
template <class Entry>
void AddAnswer(FindReport& report, const CString& key, const Entry* entry) {
    report.Add(key, entry ? entry->Key() : CString(), entry ? entry->Item() : nullptr);
}

void FindAll(IBaseRulesManager& manager, bool ruleTwo, const std::vector<CString>& keys,
             FindReport& report) {
    // The catalog manager names the entry that answered; any other manager
    // answers through the host's interface alone.
    const CCatalogRulesManager* catalog = AsCatalog(&manager);
    for (const CString& key : keys) {
        if (catalog && ruleTwo)
            AddAnswer(report, key, catalog->FindRuleTwoEntry(key));
        else if (catalog)
            AddAnswer(report, key, catalog->FindRuleOneEntry(key));
        else if (ruleTwo)
            report.Add(key, CString(), manager.FindCatalogRuleTwoItem(key));
        else
            report.Add(key, CString(), manager.FindCatalogRuleOneItem(key));
    }
}

}  // namespace

int RunFind(const FindOptions& options) {
    LoadedFolder loaded;
    IBaseRulesManager* manager = SelectManager(loaded, options);
    if (!manager)
        return kExitUsage;
    std::vector<CString> keys;
    for (const std::string& key : options.keys)
        keys.push_back(ArgText(key));
    if (options.keys.empty())
        keys = ReadInputLines();

    FindReport report(options.ruleTwo ? RuleKind::Two : RuleKind::One, options.json);
    FindAll(*manager, options.ruleTwo, keys, report);
    WriteOut(report.Text());
    return report.Missing() == 0 ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
