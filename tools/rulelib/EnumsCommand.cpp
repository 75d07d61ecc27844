// SPDX-License-Identifier: MIT
// rulelib enums: the four exported tables, read through the exported copy
// functions, in table order.
#include <string>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "TextTable.h"
#include "inspect/EnumTables.h"

namespace rulelib {

namespace {

using namespace QvBillGs2QdRuleLib;
using inspect::CopyOf;
using inspect::EnumTable;
using inspect::kEnumTables;

// Adds one member to the object that RunEnums has open.
void WriteJson(JsonWriter& json, const EnumTable& table) {
    const CSimpleArray<GsEnumDefine> rows = CopyOf(table);
    json.Key(table.name).BeginArray();
    for (int i = 0; i < rows.GetSize(); ++i) {
        json.BeginObject();
        json.Key("value").Int(rows[i].value);
        json.Key("text").String(CString(rows[i].text));
        json.EndObject();
    }
    json.EndArray();
}

std::string RenderText(const EnumTable& table) {
    const CSimpleArray<GsEnumDefine> rows = CopyOf(table);
    TextTable text({"value", "text"});
    text.AlignRight(0);
    for (int i = 0; i < rows.GetSize(); ++i)
        text.AddRow({std::to_string(rows[i].value), Utf8(CString(rows[i].text))});
    return std::string(table.name) + "\n" + text.Render("  ");
}

}  // namespace

int RunEnums(const EnumsOptions& options) {
    bool known = options.name.empty();
    for (const EnumTable& table : kEnumTables)
        known = known || options.name == table.name;
    if (!known) {
        WriteError("unknown enumeration \"" + options.name +
                   "\"; the enumerations are RuleType, RuleManger, BillStandard and XLCharacter");
        return kExitUsage;
    }
    JsonWriter json;
    json.BeginObject();
    std::string text;
    for (const EnumTable& table : kEnumTables) {
        if (!options.name.empty() && options.name != table.name)
            continue;
        if (options.json) {
            WriteJson(json, table);
        } else {
            text += (text.empty() ? "" : "\n") + RenderText(table);
        }
    }
    json.EndObject();
    WriteOut(options.json ? json.Text() + "\n" : text);
    return kExitSuccess;
}

}  // namespace rulelib
