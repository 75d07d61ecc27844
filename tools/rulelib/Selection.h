// SPDX-License-Identifier: MIT
// The rules manager that find and explain select (inspect/Selection.h), from
// their options, with the messages when none fits.
#ifndef QVZJQD2YS_TOOLS_SELECTION_H
#define QVZJQD2YS_TOOLS_SELECTION_H

#include <string>

#include "Commands.h"
#include "inspect/LoadedFolder.h"
#include "inspect/Selection.h"

namespace rulelib {

// Loads options.dir into loaded and returns the manager that options select,
// after WarnWhenNoCategory. Null, with the reason on standard
// error, when the folder cannot be loaded or no manager fits: the command
// then exits with kExitUsage. Borrowed from loaded.
QvBillGs2QdRuleLib::IBaseRulesManager* SelectManager(inspect::LoadedFolder& loaded,
                                                     const FindOptions& options);

// The choice of options: --type, or the two names of --names.
inspect::ManagerChoice ChoiceOf(const FindOptions& options);

// The selection in words, for messages: "of type 13" or
// "for "变电站工程" + "建筑"".
std::string SelectionText(const FindOptions& options);

// When the names of options are no category (inspect::NoCategoryNamed), says
// so on standard error, with the nearest category; selected tells whether a
// manager of type 0 answers.
void WarnWhenNoCategory(const FindOptions& options, bool selected);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_SELECTION_H
