// SPDX-License-Identifier: MIT
// The page of rulelib report: one XHTML-compatible HTML document that
// holds everything it shows (its style, its script and its data inline, no
// address outside it), under a content security policy that allows
// nothing but its own inline style and script, named by their hashes.
//
// The summary, the folder, the coverage and each file's diagnostics are
// written as HTML; the entries (the catalogue trees and the tables in
// lookup order) go as data inside a script element, which the page's
// script renders as they are opened or paged to, so that a file of 100k
// entries costs no DOM of 100k rows. Every value from a file is shown as
// ShownText gives it, escaped for where it stands.
#ifndef QVZJQD2YS_TOOLS_REPORT_PAGE_H
#define QVZJQD2YS_TOOLS_REPORT_PAGE_H

#include <string>

#include "Console.h"
#include "ReportModel.h"

namespace rulelib {

// Writes the page of model, titled title, to out piece by piece.
void WriteReportPage(const ReportModel& model, const std::string& title, const OutputSink& out);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_REPORT_PAGE_H
