// SPDX-License-Identifier: MIT
// The rules manager a host selects from a loaded folder: by type
// (GetRulesManager) or by the two category names (GetRulesManagerByNames),
// and what a pair of names that is no category selects instead.
#ifndef QVZJQD2YS_INSPECT_SELECTION_H
#define QVZJQD2YS_INSPECT_SELECTION_H

#include <optional>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "inspect/Categories.h"
#include "inspect/LoadedFolder.h"

namespace inspect {

// A type, or without one the names "xm" and "lx" of a category.
struct ManagerChoice {
    std::optional<int> type;
    CString xm;
    CString lx;
};

// The manager that choice selects in loaded, as a host's call selects it;
// null when none fits. Borrowed from loaded.
QvBillGs2QdRuleLib::IBaseRulesManager* Select(LoadedFolder& loaded, const ManagerChoice& choice);

// A pair of names that is no category selects the manager of type 0, as the
// library does, so that its "not found" would pass for an honest miss. For
// such a pair, the nearest category (NearestCategory; its text empty when
// none is near); nothing for a choice by type or names of a category.
std::optional<CategoryHint> NoCategoryNamed(const ManagerChoice& choice);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_SELECTION_H
