// The rules manager that find and explain select, as a host selects it: by type
// (GetRulesManager) or by the two category names (GetRulesManagerByNames).
#ifndef QVZJQD2YS_TOOLS_SELECTION_H
#define QVZJQD2YS_TOOLS_SELECTION_H

#include <string>

#include "Commands.h"
#include "LoadedFolder.h"

namespace rulelib {

// Loads options.dir into loaded and returns the manager that options select,
// as Select does, after WarnWhenNoCategory. Null, with the reason on standard
// error, when the folder cannot be loaded or no manager fits: the command
// then exits with kExitUsage. Borrowed from loaded.
QvBillGs2QdRuleLib::IBaseRulesManager* SelectManager(LoadedFolder& loaded,
                                                     const FindOptions& options);

// The manager that options select in loaded; null when none fits.
QvBillGs2QdRuleLib::IBaseRulesManager* Select(LoadedFolder& loaded, const FindOptions& options);

// The selection in words, for messages: "of type 13" or
// "for "变电站工程" + "建筑"".
std::string SelectionText(const FindOptions& options);

// A pair of names that is no category selects the manager of type 0, as the
// library does, and its "not found" would pass for an honest miss. When the
// names of options are such a pair, says so on standard error, with the
// nearest category; selected tells whether a manager of type 0 answers.
void WarnWhenNoCategory(const FindOptions& options, bool selected);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_SELECTION_H
