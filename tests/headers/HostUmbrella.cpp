// SPDX-License-Identifier: MIT
// A host's translation unit: built with include/ as its only include path,
// it includes the umbrella header alone and links the shared library. It
// fails to build when a public header needs anything outside include/ or an
// entry point is not exported, and fails to run when the import binding
// gives wrong answers.
#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>

#include <cstdio>
#include <cwchar>

using namespace QvBillGs2QdRuleLib;

namespace {

// Every table starts with {0, ""} and converts its last row both ways.
template <class Enum>
bool TableRoundTrips(const char* name, int (*getDefines)(CSimpleArray<GsEnumDefine>&),
                     const wchar_t* (*toText)(Enum), Enum (*toValue)(const wchar_t*, Enum)) {
    CSimpleArray<GsEnumDefine> rows;
    const int count = getDefines(rows);
    bool ok = count > 1 && count == rows.GetSize() && rows[0].value == 0 &&
              std::wcscmp(rows[0].text, L"") == 0;
    if (ok) {
        const GsEnumDefine& last = rows[count - 1];
        const wchar_t* text = toText(static_cast<Enum>(last.value));
        ok = text && std::wcscmp(text, last.text) == 0 &&
             toValue(last.text, static_cast<Enum>(0)) == static_cast<Enum>(last.value);
    }
    if (!ok)
        std::printf("%s: table or conversion wrong through the shared library\n", name);
    return ok;
}

}  // namespace

int main() {
    bool ok = TableRoundTrips("GsRuleType", GetGsRuleTypeEnumDefines, GsRuleTypeEnumToText,
                              TextToGsRuleTypeEnum);
    ok &= TableRoundTrips("GsRuleManger", GetGsRuleMangerEnumDefines, GsRuleMangerEnumToText,
                          TextToGsRuleMangerEnum);
    ok &= TableRoundTrips("GsBillStandard", GetGsBillStandardEnumDefines, GsBillStandardEnumToText,
                          TextToGsBillStandardEnum);
    ok &= TableRoundTrips("GsXLCharacter", GetGsXLCharacterEnumDefines, GsXLCharacterEnumToText,
                          TextToGsXLCharacterEnum);

    // The factory links by its decorated name; a fresh manager has nothing
    // loaded, and the host deletes it through the interface.
    IGs2QdRuleLibManager* manager = API_NewGsRuleManager();
    if (!manager || manager->GetRulesManager(GsRuleManger_SubstationBuilding) != nullptr) {
        std::printf("API_NewGsRuleManager: no manager, or one with rules loaded\n");
        ok = false;
    }
    delete manager;
    return ok ? 0 : 1;
}
