// SPDX-License-Identifier: MIT
// The rule library: every interface, exported function and platform type a
// host needs. Include this header and link QvZjQd2YsRuleLib.
//
// Threading: loading (LoadRuleLibs, OpenRuleFile) and destruction run one at
// a time and overlap nothing else on the same objects. Between them a loaded
// IGs2QdRuleLibManager and everything it hands out are read-only: manager
// selection, both lookups and the item getters may be called from any number
// of threads at once. This holds for the library as built here, with its own
// string, matching and file layers; a build against the platform's own
// libraries promises what those promise. The enumeration functions may be
// called from any thread.
#ifndef QVZJQD2YS_RULELIB_H
#define QVZJQD2YS_RULELIB_H

#include "ClassLibTypes.h"
#include "GsEnums.h"
#include "IBaseRulesManager.h"
#include "IGs2QdRuleLibManager.h"
#include "QvZjQd2YsRuleLibExport.h"
#include "QvZjQd2YsRuleLibVersion.h"
#include "RuleItems.h"
#include "XmdxStorage.h"

#endif  // QVZJQD2YS_RULELIB_H
