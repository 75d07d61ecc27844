// SPDX-License-Identifier: MIT
#include "inspect/EnumTables.h"

#include <new>

#include "library/GsEnumTables.h"

using namespace QvBillGs2QdRuleLib;

namespace inspect {

const EnumTable kEnumTables[4] = {
    {"RuleType", GetGsRuleTypeEnumDefines, GsRuleTypeRows},
    {"RuleManger", GetGsRuleMangerEnumDefines, GsRuleMangerRows},
    {"BillStandard", GetGsBillStandardEnumDefines, GsBillStandardRows},
    {"XLCharacter", GetGsXLCharacterEnumDefines, GsXLCharacterRows},
};

CSimpleArray<GsEnumDefine> CopyOf(const EnumTable& table) {
    CSimpleArray<GsEnumDefine> rows;
    if (table.copy(rows) != GsEnumRowCount(table.constantRows()))
        throw std::bad_alloc();
    return rows;
}

}  // namespace inspect
