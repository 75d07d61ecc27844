// SPDX-License-Identifier: MIT
#include "Selection.h"

#include "Console.h"
#include "PathArgument.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace rulelib {

inspect::ManagerChoice ChoiceOf(const FindOptions& options) {
    inspect::ManagerChoice choice;
    choice.type = options.type;
    if (!options.type) {
        choice.xm = ArgText(options.names[0]);
        choice.lx = ArgText(options.names[1]);
    }
    return choice;
}

std::string SelectionText(const FindOptions& options) {
    if (options.type)
        return "of type " + std::to_string(*options.type);
    return "for \"" + options.names[0] + "\" + \"" + options.names[1] + "\"";
}

void WarnWhenNoCategory(const FindOptions& options, bool selected) {
    const auto hint = inspect::NoCategoryNamed(ChoiceOf(options));
    if (!hint)
        return;
    std::string message = "\"" + options.names[1] + "\" after \"" + options.names[0] +
                          "\" names no category; " +
                          (selected ? "the manager of type 0 answers" : "that selects type 0");
    if (!hint->text.IsEmpty())
        message += " (the nearest category is \"" + Utf8(hint->text) + "\", --type " +
                   std::to_string(hint->value) + ")";
    WriteError(message);
}

IBaseRulesManager* SelectManager(inspect::LoadedFolder& loaded, const FindOptions& options) {
    if (!PathFits(options.dir, "load", PathTaken::RuleFolder))
        return nullptr;
    if (!loaded.Load(ArgText(options.dir))) {
        FolderNotListed(options.dir, "load");
        return nullptr;
    }
    IBaseRulesManager* manager = inspect::Select(loaded, ChoiceOf(options));
    WarnWhenNoCategory(options, manager != nullptr);
    if (!manager)
        WriteError("no rules manager " + SelectionText(options) + " in \"" + options.dir + "\"");
    return manager;
}

}  // namespace rulelib
