// SPDX-License-Identifier: MIT
// The host's own GsEnums.h, named as one of the rule library's headers and
// declaring a name of the library's again with another meaning: the library's
// headers must never reach it, nor the host's "GsEnums.h" the library's.
#ifndef HOST_OWN_GS_ENUMS_H
#define HOST_OWN_GS_ENUMS_H

#if defined(HOST_INCLUDING_RULELIB)
#error "a header of the rule library reached the host's own GsEnums.h"
#endif

namespace host {
enum GsRuleType { GsRuleType_None = 40, GsRuleType_Host = 41 };
}  // namespace host

#endif  // HOST_OWN_GS_ENUMS_H
