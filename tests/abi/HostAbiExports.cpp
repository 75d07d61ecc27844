// SPDX-License-Identifier: MIT
// The library's side of the entry points, as stubs: CheckHostAbi.cmake links
// this file alone into a DLL and reads its export table. The definitions name
// no calling convention, as the library's own do not need to: the one the
// header declares must decide, even under another default.
#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>

namespace QvBillGs2QdRuleLib {

extern "C" {

const wchar_t* GsRuleTypeEnumToText(GsRuleType) {
    return nullptr;
}
const wchar_t* GsRuleMangerEnumToText(GsRuleManger) {
    return nullptr;
}
const wchar_t* GsBillStandardEnumToText(GsBillStandard) {
    return nullptr;
}
const wchar_t* GsXLCharacterEnumToText(GsXLCharacter) {
    return nullptr;
}
GsRuleType TextToGsRuleTypeEnum(const wchar_t*, GsRuleType defaultValue) {
    return defaultValue;
}
GsRuleManger TextToGsRuleMangerEnum(const wchar_t*, GsRuleManger defaultValue) {
    return defaultValue;
}
GsBillStandard TextToGsBillStandardEnum(const wchar_t*, GsBillStandard defaultValue) {
    return defaultValue;
}
GsXLCharacter TextToGsXLCharacterEnum(const wchar_t*, GsXLCharacter defaultValue) {
    return defaultValue;
}
int GetGsRuleTypeEnumDefines(CSimpleArray<GsEnumDefine>&) {
    return 0;
}
int GetGsRuleMangerEnumDefines(CSimpleArray<GsEnumDefine>&) {
    return 0;
}
int GetGsBillStandardEnumDefines(CSimpleArray<GsEnumDefine>&) {
    return 0;
}
int GetGsXLCharacterEnumDefines(CSimpleArray<GsEnumDefine>&) {
    return 0;
}

}  // extern "C"

IGs2QdRuleLibManager* API_NewGsRuleManager() {
    return nullptr;
}

}  // namespace QvBillGs2QdRuleLib
