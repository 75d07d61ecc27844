// SPDX-License-Identifier: MIT
// rulelib list: the rules managers of a folder in list order, as a host
// that loads the folder gets them.
#include <string>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "PathArgument.h"
#include "TextTable.h"
#include "inspect/Categories.h"
#include "inspect/LoadedFolder.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

using inspect::AsCatalog;
using inspect::CategoryText;
using inspect::FileNameOf;
using inspect::LoadedFolder;

namespace rulelib {

namespace {

// Both renderers print from this row, so JSON and text can't disagree about a manager. The
// defaults are what a manager that is no catalog manager shows: an empty path and no entries.
struct ManagerRow {
    CString path;
    int managerType = 0;
    int ruleType = 0;
    unsigned ruleOne = 0;
    unsigned ruleTwo = 0;
};

// Asks the manager itself for the two types, which every kind answers.
ManagerRow Describe(IBaseRulesManager& manager) {
    ManagerRow row;
    row.managerType = manager.GetManagerType();
    row.ruleType = manager.GetRuleType();
    // AsCatalog is a dynamic cast and gives null for any other kind. Such a manager still gets its
    // row, so the rows match the list one to one.
    if (const CCatalogRulesManager* catalog = AsCatalog(&manager)) {
        row.path = catalog->GetFilePath();
        row.ruleOne = catalog->RuleOneEntries().EntryCount();
        row.ruleTwo = catalog->RuleTwoEntries().EntryCount();
    }
    return row;
}

std::string RenderJson(const CString& folder, const LoadedFolder& loaded) {
    JsonWriter json;
    json.BeginObject().Key("folder").String(folder).Key("managers").BeginArray();
    for (int i = 0; i < loaded.ManagerCount(); ++i) {
        const ManagerRow row = Describe(*loaded.ManagerAt(i));
        json.BeginObject();
        json.Key("path").String(row.path);
        json.Key("managerType").Int(row.managerType);
        json.Key("category").String(CategoryText(row.managerType));
        json.Key("ruleType").Int(row.ruleType);
        json.Key("ruleOne").Int(row.ruleOne);
        json.Key("ruleTwo").Int(row.ruleTwo);
        json.EndObject();
    }
    json.EndArray().EndObject();
    return json.Text() + "\n";
}

std::string RenderText(const LoadedFolder& loaded) {
    // The columns count from 0: 1, 3, 4 and 5 hold numbers and align right, 0 and 2 hold text. A
    // new column changes the headers, this list and the order of the cells in AddRow.
    TextTable table({"file", "type", "category", "rule type", "rule one", "rule two"});
    for (std::size_t column : {1u, 3u, 4u, 5u})
        table.AlignRight(column);
    for (int i = 0; i < loaded.ManagerCount(); ++i) {
        const ManagerRow row = Describe(*loaded.ManagerAt(i));
        table.AddRow({Utf8(FileNameOf(row.path)), std::to_string(row.managerType),
                      Utf8(CategoryText(row.managerType)), std::to_string(row.ruleType),
                      std::to_string(row.ruleOne), std::to_string(row.ruleTwo)});
    }
    const int count = loaded.ManagerCount();
    return table.Render() + std::to_string(count) +
           (count == 1 ? " rules manager\n" : " rules managers\n");
}

}  // namespace

int RunList(const ListOptions& options) {
    if (!PathFits(options.dir, "list", PathTaken::RuleFolder))
        return kExitUsage;
    const CString folder = ArgText(options.dir);
    LoadedFolder loaded;
    if (!loaded.Load(folder)) {
        FolderNotListed(options.dir, "list");
        return kExitUsage;
    }
    WriteOut(options.json ? RenderJson(folder, loaded) : RenderText(loaded));
    return kExitSuccess;
}

}  // namespace rulelib
