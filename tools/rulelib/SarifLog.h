// SPDX-License-Identifier: MIT
// The report of rulelib check as a SARIF 2.1.0 log, for code-scanning
// services and editors: one run, one rule per diagnostic code (with its
// help text and its severity as the default level), one result per
// diagnostic with its file and, when known, its line and column.
#ifndef QVZJQD2YS_TOOLS_SARIF_LOG_H
#define QVZJQD2YS_TOOLS_SARIF_LOG_H

#include <string>
#include <string_view>
#include <vector>

#include "inspect/CheckReport.h"

namespace rulelib {

// The log, UTF-8 JSON with a line end. unit is Character or Utf16: SARIF
// counts columns in code points or in UTF-16 code units (its columnKind),
// never in bytes.
std::string RenderSarif(const std::vector<inspect::FileReport>& reports, inspect::ColumnUnit unit);

// A file's path (UTF-8, as given) as the URI reference a SARIF artifact
// location holds: a relative path stays relative, an absolute one (on
// Windows also one that starts with a drive, "C:\x") becomes a file URI;
// '\' separates too on Windows; every byte but the unreserved characters
// and '/' is percent-encoded.
std::string ArtifactUri(std::string_view path);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_SARIF_LOG_H
