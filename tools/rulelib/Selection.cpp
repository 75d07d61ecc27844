/*
 * Turns the options of a command into one rules manager of a loaded folder. SelectManager loads
 * the folder, Select then asks by type when one is given and by names otherwise, and
 * WarnWhenNoCategory hears the outcome before a null result is reported. Without a type,
 * options.names must hold at least two entries, because the category check and the messages index
 * both.
 */
#include "Selection.h"

#include <new>

#include "Categories.h"
#include "Console.h"
#include "GsEnums.h"
#include "library/CConvertRuleLibManager.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace rulelib {

IBaseRulesManager* Select(LoadedFolder& loaded, const FindOptions& options) {
    if (options.type)
        return loaded.Manager().GetRulesManager(*options.type);
    CSimpleArray<CString> names;
    for (const std::string& name : options.names) {
        // Add reports a failed allocation by its return value; throwing keeps a shortened list of
        // names from reaching the lookup.
        if (!names.Add(ArgText(name)))
            throw std::bad_alloc();
    }
    return loaded.Manager().GetRulesManagerByNames(QvBillGs2QdRuleLib::GsRuleType_ProjectDivision,
                                                   names);
}

std::string SelectionText(const FindOptions& options) {
    if (options.type)
        return "of type " + std::to_string(*options.type);
    return "for \"" + options.names[0] + "\" + \"" + options.names[1] + "\"";
}

void WarnWhenNoCategory(const FindOptions& options, bool selected) {
    if (options.type)
        return;
    const CString category =
        CategoryTextOfNames(ArgText(options.names[0]), ArgText(options.names[1]));
    // A non-zero value means that the pair names a category, so there is nothing to warn about.
    if (QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(category,
                                                   QvBillGs2QdRuleLib::GsRuleManger_None) != 0)
        return;
    std::string message = "\"" + options.names[1] + "\" after \"" + options.names[0] +
                          "\" names no category; " +
                          (selected ? "the manager of type 0 answers" : "that selects type 0");
    const CategoryHint hint = NearestCategory(category);
    if (!hint.text.IsEmpty())
        message += " (the nearest category is \"" + Utf8(hint.text) + "\", --type " +
                   std::to_string(hint.value) + ")";
    WriteError(message);
}

IBaseRulesManager* SelectManager(LoadedFolder& loaded, const FindOptions& options) {
    if (!loaded.Load(ArgText(options.dir))) {
        WriteError("cannot load folder \"" + options.dir +
                   "\": it does not exist or cannot be listed");
        return nullptr;
    }
    IBaseRulesManager* manager = Select(loaded, options);
    // Called for a null manager too, since the pair of names may be the reason; the flag only
    // changes the wording.
    WarnWhenNoCategory(options, manager != nullptr);
    if (!manager)
        WriteError("no rules manager " + SelectionText(options) + " in \"" + options.dir + "\"");
    return manager;
}

}  // namespace rulelib
