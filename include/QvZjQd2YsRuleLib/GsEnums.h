// SPDX-License-Identifier: MIT
// The four enumerations the rule library shares with its host, and the
// twelve exported functions that convert their values to display texts and
// back.
//
// Every function reads a constant table and keeps no state: any thread may
// call them at any time. Texts are static, owned by the library and valid
// while it is loaded; the caller never frees or changes them.
//
// The functions are exported under their plain names (C linkage, __cdecl on
// Windows: no @N on 32-bit Windows either).
#ifndef QVZJQD2YS_GS_ENUMS_H
#define QVZJQD2YS_GS_ENUMS_H

#include <cstdint>

#include "ClassLibTypes.h"
#include "QvZjQd2YsRuleLibExport.h"

namespace QvBillGs2QdRuleLib {

// Kinds of rule library.
enum GsRuleType : std::int32_t {
    GsRuleType_None = 0,
    GsRuleType_ProjectDivision = 1,  // "项目划分"
    GsRuleType_Quota = 2,
    GsRuleType_FeeTable = 3,
    GsRuleType_BasicParameters = 4,
    GsRuleType_LineCharacteristics = 5,
    GsRuleType_ComponentLibrary = 6,
    GsRuleType_LineMaterials = 7,
    GsRuleType_EarthworkFormulas = 8,
    GsRuleType_TransportTerrain = 9,
};

// Categories of rules manager: an engineering category ("xm") followed by
// its discipline and rule variant ("lx"), and other kinds of rule content.
enum GsRuleManger : std::int32_t {
    GsRuleManger_None = 0,
    GsRuleManger_SubstationBuilding = 1,
    GsRuleManger_SubstationInstallation = 2,
    GsRuleManger_ConverterBuilding = 3,
    GsRuleManger_ConverterInstallation = 4,
    GsRuleManger_CommStationBuilding = 5,
    GsRuleManger_CommStationInstallation = 6,
    GsRuleManger_LandCableBuilding = 7,
    GsRuleManger_LandCableInstallation = 8,
    GsRuleManger_SubmarineCableBuilding = 9,
    GsRuleManger_SubmarineCableInstallation = 10,
    GsRuleManger_CommLine = 11,
    GsRuleManger_OverheadLine = 12,
    GsRuleManger_SubstationBuildingRuleTwo = 13,
    GsRuleManger_ConverterBuildingRuleTwo = 14,
    GsRuleManger_OverheadLineRuleTwo = 15,
    GsRuleManger_CommStationInstallationRuleTwo = 16,
    GsRuleManger_SubstationFees = 17,
    GsRuleManger_OverheadLineFees = 18,
    GsRuleManger_CableFees = 19,
    GsRuleManger_CommFees = 20,
    GsRuleManger_TerrainProportions = 21,
    GsRuleManger_TransportTypes = 22,
    GsRuleManger_SlopeCoefficients = 23,
    GsRuleManger_WorkingMargins = 24,
    GsRuleManger_OverPourCoefficients = 25,
    GsRuleManger_LineCharacteristics = 26,
    GsRuleManger_ComponentLibrary = 27,
    GsRuleManger_ComponentMaterials = 28,
    GsRuleManger_EarthworkFormulas = 29,
    GsRuleManger_TransportTerrain = 30,
};

// Editions of the bill standard.
enum GsBillStandard : std::int32_t {
    GsBillStandard_None = 0,
    GsBillStandard_2011 = 1,
    GsBillStandard_2014 = 2,
};

// Line-characteristic categories.
enum GsXLCharacter : std::int32_t {
    GsXLCharacter_None = 0,
    GsXLCharacter_LineCharacteristics = 1,
    GsXLCharacter_Conductor = 2,
    GsXLCharacter_GroundWire = 3,
    GsXLCharacter_OpticalCable = 4,
    GsXLCharacter_Crossings = 5,
    GsXLCharacter_TransportTerrain = 6,
};

// One row of an enumeration table. The host sees this layout.
struct GsEnumDefine {
    std::int32_t value;
    const wchar_t* text;    // static, owned by the library; never null in a copied row
    std::int32_t reserved;  // 0 in every row
};

extern "C" {

// Value to text: the text of the first row holding value, "" for 0, or null
// when no row holds it.
QVRULELIB_API const wchar_t* QVRULELIB_CALL GsRuleTypeEnumToText(GsRuleType value);
QVRULELIB_API const wchar_t* QVRULELIB_CALL GsRuleMangerEnumToText(GsRuleManger value);
QVRULELIB_API const wchar_t* QVRULELIB_CALL GsBillStandardEnumToText(GsBillStandard value);
QVRULELIB_API const wchar_t* QVRULELIB_CALL GsXLCharacterEnumToText(GsXLCharacter value);

// Text to value: the value of the row whose text equals text exactly (same
// UTF-16 code units, case-sensitive, nothing trimmed); 0 when no row does.
// defaultValue is returned only when text is null.
QVRULELIB_API GsRuleType QVRULELIB_CALL TextToGsRuleTypeEnum(const wchar_t* text,
                                                             GsRuleType defaultValue);
QVRULELIB_API GsRuleManger QVRULELIB_CALL TextToGsRuleMangerEnum(const wchar_t* text,
                                                                 GsRuleManger defaultValue);
QVRULELIB_API GsBillStandard QVRULELIB_CALL TextToGsBillStandardEnum(const wchar_t* text,
                                                                     GsBillStandard defaultValue);
QVRULELIB_API GsXLCharacter QVRULELIB_CALL TextToGsXLCharacterEnum(const wchar_t* text,
                                                                   GsXLCharacter defaultValue);

// Copy of the table: empties defines (releasing its storage), then appends
// every row in table order, row 0 {0, ""} first. A row that cannot be
// appended for lack of memory is left out and the copy goes on. Returns the
// number of elements in defines on return.
QVRULELIB_API int QVRULELIB_CALL GetGsRuleTypeEnumDefines(CSimpleArray<GsEnumDefine>& defines);
QVRULELIB_API int QVRULELIB_CALL GetGsRuleMangerEnumDefines(CSimpleArray<GsEnumDefine>& defines);
QVRULELIB_API int QVRULELIB_CALL GetGsBillStandardEnumDefines(CSimpleArray<GsEnumDefine>& defines);
QVRULELIB_API int QVRULELIB_CALL GetGsXLCharacterEnumDefines(CSimpleArray<GsEnumDefine>& defines);

}  // extern "C"

}  // namespace QvBillGs2QdRuleLib

#endif  // QVZJQD2YS_GS_ENUMS_H
