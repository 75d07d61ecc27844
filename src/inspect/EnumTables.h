// SPDX-License-Identifier: MIT
// The four enumeration tables the library exports, as a host reads them:
// through the exported copy functions, in table order.
#ifndef QVZJQD2YS_INSPECT_ENUM_TABLES_H
#define QVZJQD2YS_INSPECT_ENUM_TABLES_H

#include "QvZjQd2YsRuleLib/GsEnums.h"

namespace inspect {

struct EnumTable {
    const char* name;  // "RuleType", "RuleManger", "BillStandard", "XLCharacter"
    int (*copy)(CSimpleArray<QvBillGs2QdRuleLib::GsEnumDefine>&);
    const QvBillGs2QdRuleLib::GsEnumDefine* (*constantRows)() noexcept;
};

// The tables, in the order the tool shows them.
extern const EnumTable kEnumTables[4];

// The host's copy of table. A copy leaves out a row it cannot append for
// lack of memory; a short copy is that failure, raised as std::bad_alloc,
// never a shorter table.
CSimpleArray<QvBillGs2QdRuleLib::GsEnumDefine> CopyOf(const EnumTable& table);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_ENUM_TABLES_H
