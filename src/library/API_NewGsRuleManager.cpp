// SPDX-License-Identifier: MIT
#include <new>

#include "QvZjQd2YsRuleLib/IGs2QdRuleLibManager.h"
#include "library/CConvertRuleLibManager.h"

namespace QvBillGs2QdRuleLib {

IGs2QdRuleLibManager* QVRULELIB_CALL API_NewGsRuleManager() {
    return new (std::nothrow) CConvertRuleLibManager();
}

}  // namespace QvBillGs2QdRuleLib
