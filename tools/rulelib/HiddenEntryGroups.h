// SPDX-License-Identifier: MIT
// The lines the text form of check shows for one file's diagnostics: each
// diagnostic as it stands, except that the entries one entry hides share
// one line, placed at the hiding entry, with how many it hides and the
// first of them: for unreachable-entry each entry that answers or takes
// the catch-all (an entry hidden by two is named on both lines), for
// longer-keys-only the entry that ends the search. The JSON form keeps
// every hidden entry as a diagnostic of its own.
#ifndef QVZJQD2YS_RULELIB_HIDDEN_ENTRY_GROUPS_H
#define QVZJQD2YS_RULELIB_HIDDEN_ENTRY_GROUPS_H

#include <string>
#include <vector>

#include "JsonWriter.h"
#include "inspect/CheckReport.h"

namespace rulelib {

struct TextLine {
    inspect::Severity severity;
    const char* code;
    vantor::access::SourcePosition at;
    std::string message;  // UTF-8

    int ColumnIn(inspect::ColumnUnit unit) const noexcept { return inspect::ColumnOf(at, unit); }
};

// How many hidden entries a grouped line names; the rest it counts.
constexpr std::size_t kHiddenNamed = 10;

// The report's lines in the order of its diagnostics; a group stands where
// its first member does.
std::vector<TextLine> TextLines(const inspect::FileReport& report);

// For an unreachable-entry diagnostic, "hiddenBy": the entries that keep
// keys from it, each with its stored key, its 1-based place in lookup
// order and how; nothing for any other.
void WriteHiddenBy(JsonWriter& json, const inspect::Diagnostic& d);

}  // namespace rulelib

#endif  // QVZJQD2YS_RULELIB_HIDDEN_ENTRY_GROUPS_H
