#include "Selection.h"

#include <new>
#include <string>

#include "Console.h"
#include "GsEnums.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace rulelib {

namespace {

IBaseRulesManager* Select(LoadedFolder& loaded, const FindOptions& options) {
    if (options.type)
        return loaded.Manager().GetRulesManager(*options.type);
    CSimpleArray<CString> names;
    for (const std::string& name : options.names) {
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

}  // namespace

IBaseRulesManager* SelectManager(LoadedFolder& loaded, const FindOptions& options) {
    if (!loaded.Load(ArgText(options.dir))) {
        WriteError("cannot load folder \"" + options.dir +
                   "\": it does not exist or cannot be listed");
        return nullptr;
    }
    IBaseRulesManager* manager = Select(loaded, options);
    if (!manager)
        WriteError("no rules manager " + SelectionText(options) + " in \"" + options.dir + "\"");
    return manager;
}

}  // namespace rulelib
