// SPDX-License-Identifier: MIT
// Includes the umbrella header as the host project finds it and calls into
// the shared library: exit status 0 when the answers are right.
#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>

#include <cwchar>

using namespace QvBillGs2QdRuleLib;

int main() {
    const wchar_t* text = GsRuleTypeEnumToText(GsRuleType_ProjectDivision);
    if (!text || std::wcscmp(text, L"\u9879\u76ee\u5212\u5206") != 0)
        return 1;
    return TextToGsRuleTypeEnum(text, GsRuleType_None) == GsRuleType_ProjectDivision ? 0 : 1;
}
