// SPDX-License-Identifier: MIT
// The four enumeration tables and the twelve functions that read them.
//
// The tables are constant-initialised: loading the library runs no code.
// Every scan starts at row 0, follows row order, stops at the closing row
// (the first row whose text is null) and never looks at more than
// kMaxRows rows.
#include "QvZjQd2YsRuleLib/GsEnums.h"

#include <cwchar>

#include "library/GsEnumTables.h"

namespace QvBillGs2QdRuleLib {

namespace {

constexpr int kMaxRows = 1000;

constexpr GsEnumDefine kRuleTypeTable[] = {
    {0, L"", 0},         {1, L"项目划分", 0}, {2, L"定额", 0},   {3, L"取费表", 0},
    {4, L"基本参数", 0}, {5, L"线路特征", 0}, {6, L"组件库", 0}, {7, L"线路装材", 0},
    {8, L"土方公式", 0}, {9, L"运输地形", 0}, {0, nullptr, 0},
};

// Values 17 to 20 stand between 6 and 7: the order of rows is the order of
// the table copy handed to the host.
constexpr GsEnumDefine kRuleMangerTable[] = {
    {0, L"", 0},
    {1, L"变电站工程建筑", 0},
    {2, L"变电站工程安装", 0},
    {3, L"换流站工程建筑", 0},
    {4, L"换流站工程安装", 0},
    {5, L"通信站工程建筑", 0},
    {6, L"通信站工程安装", 0},
    {17, L"变电取费表", 0},
    {18, L"架线取费表", 0},
    {19, L"电缆取费表", 0},
    {20, L"通信取费表", 0},
    {7, L"陆上电缆线路工程建筑", 0},
    {8, L"陆上电缆线路工程安装", 0},
    {9, L"水下电缆线路工程建筑", 0},
    {10, L"水下电缆线路工程安装", 0},
    {11, L"通信线路工程线路", 0},
    {12, L"架空输电线路工程线路", 0},
    {13, L"变电站工程建筑规则二", 0},
    {14, L"换流站工程建筑规则二", 0},
    {15, L"架空输电线路工程线路规则二", 0},
    {16, L"通信站工程安装规则二", 0},
    {21, L"综合地形比例", 0},
    {22, L"运输类型", 0},
    {23, L"边坡系数", 0},
    {24, L"操作裕度", 0},
    {25, L"超灌量系数", 0},
    {26, L"线路特征", 0},
    {27, L"组件库", 0},
    {28, L"组件装材", 0},
    {29, L"土方公式", 0},
    {30, L"运输地形", 0},
    {0, nullptr, 0},
};

constexpr GsEnumDefine kBillStandardTable[] = {
    {0, L"", 0},
    {1, L"2011版", 0},
    {2, L"2014版", 0},
    {0, nullptr, 0},
};

constexpr GsEnumDefine kXLCharacterTable[] = {
    {0, L"", 0},     {1, L"线路特征", 0}, {2, L"导线", 0},     {3, L"避雷线", 0},
    {4, L"光缆", 0}, {5, L"交叉跨越", 0}, {6, L"运输地形", 0}, {0, nullptr, 0},
};

const wchar_t* ValueToText(const GsEnumDefine* table, std::int32_t value) noexcept {
    for (int row = 0; row < kMaxRows && table[row].text; ++row) {
        if (table[row].value == value)
            return table[row].text;
    }
    return nullptr;
}

// The closing row's value, 0, when no row has the text; the default only
// for a null text.
std::int32_t TextToValue(const GsEnumDefine* table, const wchar_t* text,
                         std::int32_t defaultValue) noexcept {
    if (!text)
        return defaultValue;
    for (int row = 0; row < kMaxRows && table[row].text; ++row) {
        if (std::wcscmp(table[row].text, text) == 0) {
            return table[row].value;
        }
    }
    return 0;
}

// A row the array cannot take is left out and the copy goes on; the count
// returned tells how many arrived.
int CopyTable(const GsEnumDefine* table, CSimpleArray<GsEnumDefine>& defines) {
    defines.RemoveAll();
    for (int row = 0; row < kMaxRows && table[row].text; ++row) {
        defines.Add(table[row]);
    }
    return defines.GetSize();
}

}  // namespace

extern "C" {

const wchar_t* QVRULELIB_CALL GsRuleTypeEnumToText(GsRuleType value) {
    return ValueToText(kRuleTypeTable, value);
}
const wchar_t* QVRULELIB_CALL GsRuleMangerEnumToText(GsRuleManger value) {
    return ValueToText(kRuleMangerTable, value);
}
const wchar_t* QVRULELIB_CALL GsBillStandardEnumToText(GsBillStandard value) {
    return ValueToText(kBillStandardTable, value);
}
const wchar_t* QVRULELIB_CALL GsXLCharacterEnumToText(GsXLCharacter value) {
    return ValueToText(kXLCharacterTable, value);
}

GsRuleType QVRULELIB_CALL TextToGsRuleTypeEnum(const wchar_t* text, GsRuleType defaultValue) {
    return static_cast<GsRuleType>(TextToValue(kRuleTypeTable, text, defaultValue));
}
GsRuleManger QVRULELIB_CALL TextToGsRuleMangerEnum(const wchar_t* text, GsRuleManger defaultValue) {
    return static_cast<GsRuleManger>(TextToValue(kRuleMangerTable, text, defaultValue));
}
GsBillStandard QVRULELIB_CALL TextToGsBillStandardEnum(const wchar_t* text,
                                                       GsBillStandard defaultValue) {
    return static_cast<GsBillStandard>(TextToValue(kBillStandardTable, text, defaultValue));
}
GsXLCharacter QVRULELIB_CALL TextToGsXLCharacterEnum(const wchar_t* text,
                                                     GsXLCharacter defaultValue) {
    return static_cast<GsXLCharacter>(TextToValue(kXLCharacterTable, text, defaultValue));
}

int QVRULELIB_CALL GetGsRuleTypeEnumDefines(CSimpleArray<GsEnumDefine>& defines) {
    return CopyTable(kRuleTypeTable, defines);
}
int QVRULELIB_CALL GetGsRuleMangerEnumDefines(CSimpleArray<GsEnumDefine>& defines) {
    return CopyTable(kRuleMangerTable, defines);
}
int QVRULELIB_CALL GetGsBillStandardEnumDefines(CSimpleArray<GsEnumDefine>& defines) {
    return CopyTable(kBillStandardTable, defines);
}
int QVRULELIB_CALL GetGsXLCharacterEnumDefines(CSimpleArray<GsEnumDefine>& defines) {
    return CopyTable(kXLCharacterTable, defines);
}

}  // extern "C"

const GsEnumDefine* GsRuleTypeRows() noexcept {
    return kRuleTypeTable;
}
const GsEnumDefine* GsRuleMangerRows() noexcept {
    return kRuleMangerTable;
}
const GsEnumDefine* GsBillStandardRows() noexcept {
    return kBillStandardTable;
}
const GsEnumDefine* GsXLCharacterRows() noexcept {
    return kXLCharacterTable;
}

int GsEnumRowCount(const GsEnumDefine* rows) noexcept {
    int count = 0;
    while (count < kMaxRows && rows[count].text)
        ++count;
    return count;
}

}  // namespace QvBillGs2QdRuleLib
