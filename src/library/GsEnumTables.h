// The constant GsRuleManger table itself, for the library's own tools.
//
// Reading it allocates nothing, so it cannot come out short: the copy a host
// gets (GetGsRuleMangerEnumDefines) leaves out a row it cannot append for
// lack of memory, and a caller cannot tell which.
#ifndef QVZJQD2YS_LIBRARY_GS_ENUM_TABLES_H
#define QVZJQD2YS_LIBRARY_GS_ENUM_TABLES_H

#include "GsEnums.h"

namespace QvBillGs2QdRuleLib {

// The rows in table order, row 0 {0, ""} first, ended by a row whose text is
// null. Static: valid as long as the library.
const GsEnumDefine* GsRuleMangerRows() noexcept;

}  // namespace QvBillGs2QdRuleLib

#endif  // QVZJQD2YS_LIBRARY_GS_ENUM_TABLES_H
