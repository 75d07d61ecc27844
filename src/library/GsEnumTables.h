// SPDX-License-Identifier: MIT
// The constant enumeration tables themselves, for the library's own tools.
//
// Reading them allocates nothing, so they cannot come out short: the copy a
// host gets (GetGsRuleMangerEnumDefines and the like) leaves out a row it
// cannot append for lack of memory, and a caller cannot tell which.
#ifndef QVZJQD2YS_LIBRARY_GS_ENUM_TABLES_H
#define QVZJQD2YS_LIBRARY_GS_ENUM_TABLES_H

#include "QvZjQd2YsRuleLib/GsEnums.h"

namespace QvBillGs2QdRuleLib {

// The rows in table order, row 0 {0, ""} first, ended by a row whose text is
// null. Static: valid as long as the library.
const GsEnumDefine* GsRuleTypeRows() noexcept;
const GsEnumDefine* GsRuleMangerRows() noexcept;
const GsEnumDefine* GsBillStandardRows() noexcept;
const GsEnumDefine* GsXLCharacterRows() noexcept;

// The number of rows of one of those tables, the ending row left out: what a
// copy of it holds when nothing failed.
int GsEnumRowCount(const GsEnumDefine* rows) noexcept;

}  // namespace QvBillGs2QdRuleLib

#endif  // QVZJQD2YS_LIBRARY_GS_ENUM_TABLES_H
