// SPDX-License-Identifier: MIT
// The entries of rulelib report's page as the data its script renders: one
// JSON text, safe inside a script element (ScriptString), in which every
// text stands once in a table of strings and the entries name them by
// number, so that the repeated parents, children and codes of a large file
// cost a few bytes each.
//
//   {"strings": [TEXT, ...],
//    "files": [{"file": N, "kind": 1|2, "fields": [NAME, ...], "parent": I,
//               "child": I, "covered": BOOL, "hostGets": BOOL,
//               "diagnostics": [[CODE, SEVERITY, LINE], ...],
//               "entries": [[KEY, [FIELD, ...], MARKS, MATCHED, CATCHALL,
//                            [[POSITION, HOW], ...], [DIAGNOSTIC, ...]], ...]}]}
//
// N is the file's number in the page (its place in check's order), KEY,
// FIELD, CODE, SEVERITY and HOW are numbers of strings, I the places of
// the fields ysparent and yschild, MARKS the bits of EntryMark, POSITION
// the 1-based place of a hiding entry and DIAGNOSTIC the number of one of
// the file's diagnostics.
#ifndef QVZJQD2YS_TOOLS_REPORT_DATA_H
#define QVZJQD2YS_TOOLS_REPORT_DATA_H

#include "Console.h"
#include "ReportModel.h"

namespace rulelib {

void WriteReportData(const ReportModel& model, const OutputSink& out);

// The lines of a file's source as a JSON array of strings, safe inside a
// script element like the data: each line as ShownText shows it, but with
// its tabs kept as tabs, so that indentation reads as the author wrote it.
// The script parses it only when the file's source view is first opened.
void WriteSourceData(const std::vector<CString>& lines, const OutputSink& out);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_REPORT_DATA_H
