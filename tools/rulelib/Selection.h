// The rules manager of a find-like command: the folder loaded as a host
// loads it, and the manager a host gets for the command's --type or --names.
#ifndef QVZJQD2YS_TOOLS_SELECTION_H
#define QVZJQD2YS_TOOLS_SELECTION_H

#include "Commands.h"
#include "IBaseRulesManager.h"
#include "LoadedFolder.h"

namespace rulelib {

// Loads options.dir into loaded and returns the manager that
// GetRulesManager(type) or GetRulesManagerByNames(1, names) gives. Null, with
// the reason on standard error, when the folder cannot be loaded or no
// manager fits: the command then exits with kExitUsage. Borrowed from
// loaded.
QvBillGs2QdRuleLib::IBaseRulesManager* SelectManager(LoadedFolder& loaded,
                                                     const FindOptions& options);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_SELECTION_H
