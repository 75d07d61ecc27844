// SPDX-License-Identifier: MIT
#include "inspect/Selection.h"

#include <new>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "library/CConvertRuleLibManager.h"

using QvBillGs2QdRuleLib::IBaseRulesManager;

namespace inspect {

IBaseRulesManager* Select(LoadedFolder& loaded, const ManagerChoice& choice) {
    if (choice.type)
        return loaded.Manager().GetRulesManager(*choice.type);
    CSimpleArray<CString> names;
    if (!names.Add(choice.xm) || !names.Add(choice.lx))
        throw std::bad_alloc();
    return loaded.Manager().GetRulesManagerByNames(QvBillGs2QdRuleLib::GsRuleType_ProjectDivision,
                                                   names);
}

std::optional<CategoryHint> NoCategoryNamed(const ManagerChoice& choice) {
    if (choice.type)
        return std::nullopt;
    const CString category = CategoryTextOfNames(choice.xm, choice.lx);
    if (QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(category,
                                                   QvBillGs2QdRuleLib::GsRuleManger_None) != 0)
        return std::nullopt;
    return NearestCategory(category);
}

}  // namespace inspect
