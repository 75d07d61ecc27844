// SPDX-License-Identifier: MIT
// What rulelib report shows, gathered from the analysis layer and nothing
// else: the folder's check reports (RuleFileChecker, with the filter check
// applies), the managers a host gets (inspect::Select), every loaded
// file's entries in lookup order with their fields and the marks check's
// analysis gives them, and a bill's coverage (CoverageCounter). The page
// (ReportPage) only renders it.
#ifndef QVZJQD2YS_TOOLS_REPORT_MODEL_H
#define QVZJQD2YS_TOOLS_REPORT_MODEL_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "inspect/CheckReport.h"
#include "inspect/CoverageCounter.h"
#include "inspect/RuleKind.h"

namespace rulelib {

// What check's analysis says of one entry, as bits.
enum EntryMark : unsigned {
    kMarkWildcard = 1,     // a segment is matched as a glob
    kMarkCatchAll = 2,     // rule two: a segment is the catch-all
    kMarkLookalike = 4,    // catch-all-lookalike
    kMarkUnreachable = 8,  // unreachable-entry
    kMarkDuplicate = 16,   // its key was filed more than once (duplicate-key)
    kMarkLongerOnly = 32,  // longer-keys-only
};

struct ReportEntry {
    CString key;
    std::vector<CString> fields;  // ItemFieldValues, in ItemFieldNames' order
    unsigned marks = 0;
    std::vector<std::size_t> diagnostics;  // indexes into the file's diagnostics
    std::vector<inspect::HidingEntry> hiddenBy;
    std::uint64_t matched = 0;  // coverage, when this file's index was counted
    std::uint64_t catchAll = 0;
};

struct ReportFile {
    inspect::FileReport report;
    bool hostGets = false;             // a host selecting its type gets this file's manager
    std::vector<ReportEntry> entries;  // in lookup order, for a loaded file
    bool covered = false;              // the bill was counted against this file
    // The file's lines as check reads them (ReadSourceLines), for its view;
    // none for an entry that cannot be read.
    std::optional<std::vector<CString>> source;
};

struct ReportCoverage {
    inspect::RuleKind kind = inspect::RuleKind::One;
    CString file;
    inspect::CoverageSummary summary;
    std::vector<CString> notFound;  // the first kListedKeys, in bill order
    std::vector<CString> byCatchAll;
    static constexpr std::size_t kListedKeys = 1000;
};

struct ReportModel {
    std::string dir;
    std::vector<ReportFile> files;  // in the order check reports them
    std::optional<ReportCoverage> coverage;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t infos = 0;
    std::size_t ignored = 0;
};

// Gathers the model of options.dir; with options.keys also its coverage.
// Null, with the reason on standard error, when the folder cannot be read or
// the selection finds no manager: the command then exits with the status
// given.
std::optional<ReportModel> GatherReport(const ReportOptions& options, int& status);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_REPORT_MODEL_H
