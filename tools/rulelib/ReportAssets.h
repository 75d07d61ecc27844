// SPDX-License-Identifier: MIT
// The style sheet and the script of rulelib report's page (report/report.css
// and report/report.js, built into the tool as they stand).
#ifndef QVZJQD2YS_TOOLS_REPORT_ASSETS_H
#define QVZJQD2YS_TOOLS_REPORT_ASSETS_H

#include <string_view>

namespace rulelib {

std::string_view ReportStyleSheet();
std::string_view ReportScript();

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_REPORT_ASSETS_H
