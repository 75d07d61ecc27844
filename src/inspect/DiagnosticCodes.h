// SPDX-License-Identifier: MIT
// The codes of check's diagnostics: one table, which the SARIF rules, the
// --ignore option and the test of docs/check-diagnostics.md all read, so
// that a code is known everywhere once it has its row.
#ifndef QVZJQD2YS_INSPECT_DIAGNOSTIC_CODES_H
#define QVZJQD2YS_INSPECT_DIAGNOSTIC_CODES_H

#include <cstddef>
#include <string_view>

#include "inspect/CheckReport.h"

namespace inspect {

struct DiagnosticCode {
    const char* code;  // stable kebab-case name
    Severity severity;
    const char* help;  // one line, English: what the diagnostic means
};

// Every code check reports, in the order docs/check-diagnostics.md lists
// them.
const DiagnosticCode* DiagnosticCodesBegin() noexcept;
const DiagnosticCode* DiagnosticCodesEnd() noexcept;
std::size_t DiagnosticCodeCount() noexcept;

// The row of code, or null for a code check never reports.
const DiagnosticCode* FindDiagnosticCode(std::string_view code) noexcept;
// The row's place in the table, or DiagnosticCodeCount() for none.
std::size_t DiagnosticCodeIndex(std::string_view code) noexcept;

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_DIAGNOSTIC_CODES_H
