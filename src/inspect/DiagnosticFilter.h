// SPDX-License-Identifier: MIT
// DiagnosticFilter: what check leaves out of its reports, as its user and
// the rule author decided: the codes given to --ignore, the diagnostics a
// rulelib-ignore comment in the file silences, and with --quiet the infos.
//
// A comment <!-- rulelib-ignore CODE[,CODE...] --> (codes separated by
// commas or blanks) silences those codes for the element that follows it
// in the file: the diagnostics reported at its start tag and at anything it
// holds. Before the root element it silences them in the whole file, what
// concerns the file as a whole included. Errors are never silenced: the
// file then does not serve its category, whatever its author decided. A
// comment that names no code, a code check does not know, or an error's
// draws an ignore-comment warning and silences only its valid codes.
#ifndef QVZJQD2YS_INSPECT_DIAGNOSTIC_FILTER_H
#define QVZJQD2YS_INSPECT_DIAGNOSTIC_FILTER_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/CheckReport.h"

namespace vantor {
namespace access {
class DocumentDiagnostics;
}  // namespace access
}  // namespace vantor

namespace inspect {

class DiagnosticFilter {
  public:
    // The word that opens a comment that silences diagnostics.
    static constexpr std::string_view kMarker = "rulelib-ignore";

    // Why a code given to ignore cannot be ignored.
    struct Refusal {
        std::string code;
        std::string message;  // English, naming the code
    };
    // Ignores the codes of list, separated by ','. The refusal of the first
    // that is no code check reports or is an error's.
    std::optional<Refusal> IgnoreCodes(std::string_view list);
    void SetQuiet(bool quiet) noexcept { m_quiet = quiet; }

    // Reads document's rulelib-ignore comments into report.silenced, with a
    // warning for each that names what cannot be silenced.
    static void ReadComments(const vantor::access::DocumentDiagnostics& document,
                             FileReport& report);

    // Leaves out of report what is ignored or silenced, counted in
    // report.ignored, and with quiet the infos.
    void Apply(FileReport& report) const;

  private:
    bool Ignores(const FileReport& report, const Diagnostic& diagnostic) const;

    std::vector<std::string> m_codes;
    bool m_quiet = false;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_DIAGNOSTIC_FILTER_H
