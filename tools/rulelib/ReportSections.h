// SPDX-License-Identifier: MIT
// Two sections of rulelib report's page (ReportPage): the coverage of a
// bill, with its bar chart as inline SVG, and each file's own view, its
// diagnostics in the order of their lines, which the entries link to.
#ifndef QVZJQD2YS_TOOLS_REPORT_SECTIONS_H
#define QVZJQD2YS_TOOLS_REPORT_SECTIONS_H

#include <string>

#include "ReportModel.h"

namespace rulelib {

// The section of model.coverage, which must be there.
std::string CoverageSection(const ReportModel& model);

// One section per file, in check's order; file N (from 1) has the id
// "file-N", its diagnostic I (from 0) the row "file-N-d-I", and the first
// diagnostic on line L the header cell "file-N-L".
std::string FileViews(const ReportModel& model);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_REPORT_SECTIONS_H
