// The rule library: every interface, exported function and platform type a
// host needs. Include this header and link QvZjQd2YsRuleLib.
//
// Threading: an IGs2QdRuleLibManager and everything it hands out serve one
// thread at a time. The enumeration functions may be called from any thread.
#ifndef QVZJQD2YS_RULELIB_H
#define QVZJQD2YS_RULELIB_H

#include "CSimpleArray.h"
#include "CString.h"
#include "GsEnums.h"
#include "IBaseRulesManager.h"
#include "IGs2QdRuleLibManager.h"
#include "QvZjQd2YsRuleLibExport.h"
#include "RuleItems.h"
#include "XmdxStorage.h"

#endif  // QVZJQD2YS_RULELIB_H
