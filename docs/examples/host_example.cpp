// SPDX-License-Identifier: MIT
// A host of the rule library, as in docs/host.md: load a folder of rule
// files, select the rules managers of the substation building works, and
// map a bill item and a bill code to their project-division places.
//
// Built against include/ alone and linked with the shared library only.
// Usage: host_example FOLDER (the sample library is examples/rules).
//
// The answers are printed as UTF-8 on every system and in every locale: the
// wide texts are converted here and written as bytes, since the C runtime's
// wide output drops what the locale or the console's code page cannot show.
// Lines end in LF on Linux and CR LF on Windows (stdout is a text stream).
#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace QvBillGs2QdRuleLib;

namespace {

// The library's texts are UTF-16 on Windows (wchar_t is 16 bits wide) and
// UTF-32 elsewhere; a unit that is no code point becomes U+FFFD.
std::string Utf8(const wchar_t* text) {
    std::string out;
    for (; *text; ++text) {
        char32_t c = static_cast<char32_t>(*text);
        const char32_t next = static_cast<char32_t>(text[1]);
        if (c >= 0xD800 && c < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++text;
        } else if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        // A lead byte, then 6 bits a byte from the highest down.
        const int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        const unsigned char lead[] = {0x00, 0xC0, 0xE0, 0xF0};
        out += static_cast<char>(lead[tail] | (c >> (6 * tail)));
        for (int i = tail - 1; i >= 0; --i)
            out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
    }
    return out;
}

void Show(const char* what, const YsNamePair& place) {
    std::printf("%s: %s / %s\n", what, Utf8(place.parent.GetString()).c_str(),
                Utf8(place.child.GetString()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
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
    const YsNamePair ruleOne = item->GetYsNamePair();

    // Rule two, selected by its manager type: parent name and bill code ->
    // place. A code no rule names falls back on the parent's "other" rule.
    IBaseRulesManager* buildingTwo =
        library->GetRulesManager(GsRuleManger_SubstationBuildingRuleTwo);
    if (!buildingTwo)
        return 1;
    ICatalogRuleTwoItem* place = buildingTwo->FindCatalogRuleTwoItem(L"站区性建筑;BT1399");
    if (!place)
        return 1;
    const YsNamePair ruleTwo = place->GetYsNamePair();

    // The texts the getters return are the host's own: they outlive the
    // items, the rules managers and the rule-library manager.
    library.reset();
    Show("rule one", ruleOne);
    Show("rule two", ruleTwo);
    std::printf("category: %s\n",
                Utf8(GsRuleMangerEnumToText(GsRuleManger_SubstationBuildingRuleTwo)).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;  // 1: the answers could not be written
}
