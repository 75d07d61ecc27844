// SPDX-License-Identifier: MIT
// The diagnostics of a loaded file on the reachability of its entries
// (Reachability.h): unreachable-entry, longer-keys-only,
// catch-all-lookalike, and a note when the bound on comparisons cut the
// analysis short. Each concerns one entry, placed at the item element its
// key was filed from, and carries the entry's stored key.
#ifndef QVZJQD2YS_INSPECT_REACHABILITY_REPORT_H
#define QVZJQD2YS_INSPECT_REACHABILITY_REPORT_H

#include "inspect/CheckReport.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

// Adds to report the diagnostics on the entries of catalog's index of the
// report's layout, in lookup order.
void ReportReachability(FileReport& report, const CCatalogRulesManager& catalog);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_REACHABILITY_REPORT_H
