// A host of the rule library, as in docs/host.md: load a folder of rule
// files, select the rules managers of the substation building works, and
// map a bill item and a bill code to their project-division places.
//
// Built against include/ alone and linked with the shared library only.
// Usage: host_example FOLDER (the sample library is examples/rules).
#include <QvZjQd2YsRuleLib.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace QvBillGs2QdRuleLib;

namespace {

void Show(const wchar_t* what, const YsNamePair& place) {
    std::wprintf(L"%ls: %ls / %ls\n", what, place.parent.GetString(), place.child.GetString());
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc != 2) {
        std::fprintf(stderr, "usage: host_example FOLDER\n");
        return 2;
    }
    // The library takes the folder as wide text.
    const std::wstring folder = std::filesystem::path(argv[1]).wstring();

    // The host owns the rule-library manager and deletes it; everything it
    // hands out is borrowed and lives until the next load or the deletion.
    std::unique_ptr<IGs2QdRuleLibManager> library(API_NewGsRuleManager());
    if (!library)
        return 1;  // out of memory
    if (!library->LoadRuleLibs(folder.c_str())) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 1;
    }

    // Rule one, selected by the category's two names: bill item -> place.
    CSimpleArray<CString> names;
    if (!names.Add(L"变电站工程") || !names.Add(L"建筑"))
        return 1;
    IBaseRulesManager* building =
        library->GetRulesManagerByNames(GsRuleType_ProjectDivision, names);
    if (!building)
        return 1;  // no rule file of that category in the folder
    ICatalogRuleOneItem* item = building->FindCatalogRuleOneItem(L"主控通信楼;土石方工程;BT1101");
    if (!item)
        return 1;
    Show(L"rule one", item->GetYsNamePair());

    // Rule two, selected by its manager type: parent name and bill code ->
    // place. A code no rule names falls back on the parent's "other" rule.
    IBaseRulesManager* buildingTwo =
        library->GetRulesManager(GsRuleManger_SubstationBuildingRuleTwo);
    if (!buildingTwo)
        return 1;
    ICatalogRuleTwoItem* place = buildingTwo->FindCatalogRuleTwoItem(L"站区性建筑;BT1399");
    if (!place)
        return 1;
    Show(L"rule two", place->GetYsNamePair());
    std::wprintf(L"category: %ls\n",
                 GsRuleMangerEnumToText(GsRuleManger_SubstationBuildingRuleTwo));
    return 0;
}
