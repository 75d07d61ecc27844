// SPDX-License-Identifier: MIT
// A host whose own CString.h and GsEnums.h (own/) share their names with
// headers of the rule library. It is built with own/ first on its include
// path and again with own/ last: either way the library's headers must find
// each other, never the host's (those stop at an #error), and the host's
// includes must find its own, which declare what main uses. Exit status 0
// when the library answers through the shared library.
#define HOST_INCLUDING_RULELIB
#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>
#undef HOST_INCLUDING_RULELIB

#include "CString.h"
#include "GsEnums.h"

#include <cwchar>

int main() {
    const host::CString own = {"host"};
    if (own.text[0] != 'h' || host::GsRuleType_Host != 41)
        return 1;
    namespace lib = QvBillGs2QdRuleLib;
    const wchar_t* text = lib::GsRuleTypeEnumToText(lib::GsRuleType_ProjectDivision);
    if (!text || std::wcscmp(text, L"\u9879\u76ee\u5212\u5206") != 0)
        return 2;
    const CString libraryText(text);
    return lib::TextToGsRuleTypeEnum(libraryText, lib::GsRuleType_None) ==
                   lib::GsRuleType_ProjectDivision
               ? 0
               : 3;
}
