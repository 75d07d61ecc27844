// What a check finds in one file, given or listed: the report model that
// rulelib check renders.
#ifndef QVZJQD2YS_INSPECT_CHECK_REPORT_H
#define QVZJQD2YS_INSPECT_CHECK_REPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ClassLibTypes.h"
#include "framework/ClassLib.h"

namespace inspect {

// error: the file does not serve its category (unreadable, unknown
// category), or it is not well-formed XML, so that what the library loads
// may not be what its text says; warning: likely a mistake, the file loads
// all the same; info: what the library does with the file.
enum class Severity { Error, Warning, Info };

enum class FileStatus { Loaded, Skipped, Unreadable, UnknownCategory };

// The layout a file of a known category is read in.
enum class Layout { None, RuleOne, RuleTwo };

struct Diagnostic {
    Severity severity;
    const char* code;     // stable kebab-case name of the kind (docs/check-diagnostics.md)
    int line;             // 1-based line in the file; 0 when it concerns the whole file
    int column;           // 1-based column (characters); 0 when not known
    std::string message;  // UTF-8
    CString key;          // the key concerned, for duplicate-key and duplicate-code
};

struct FileReport {
    CString path;  // as given or as the folder listing gives it
    FileStatus status = FileStatus::Loaded;
    int managerType = 0;  // the manager type the library gives the file; 0 when skipped
    Layout layout = Layout::None;
    std::size_t entries = 0;  // entries of its layout's index once loaded
    bool taken = false;       // a rules manager was made for it
    std::vector<Diagnostic> diagnostics;
    // Filled once the folder's load is over: the loaded info diagnostic
    // (its message) and notes on rule-one keys that depend on lookup order.
    std::size_t loadedInfo = SIZE_MAX;
    std::vector<std::pair<std::size_t, CString>> orderNotes;

    Diagnostic& Add(Severity severity, const char* code, int line, int column,
                    std::string message) {
        diagnostics.push_back({severity, code, line, column, std::move(message), CString()});
        return diagnostics.back();
    }
};

inline const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Info:
            break;
    }
    return "info";
}

inline const char* StatusName(FileStatus status) {
    switch (status) {
        case FileStatus::Skipped:
            return "skipped";
        case FileStatus::Unreadable:
            return "unreadable";
        case FileStatus::UnknownCategory:
            return "unknown-category";
        case FileStatus::Loaded:
            break;
    }
    return "loaded";
}

inline const char* LayoutName(Layout layout) {
    switch (layout) {
        case Layout::RuleOne:
            return "rule-one";
        case Layout::RuleTwo:
            return "rule-two";
        case Layout::None:
            break;
    }
    return "";
}

// The longest text a message quotes whole. A message stays one short line
// whatever a file holds: a 100 MB value costs no 100 MB of output.
constexpr int kMaxQuotedLength = 256;

// "text" in double quotes, UTF-8, for messages. A text longer than
// kMaxQuotedLength units is cut there (before a surrogate pair, never inside
// one), followed by "…" and its length: "abc…" (1000000 characters).
inline std::string Quoted(const CString& text) {
    const int length = text.GetLength();
    if (length <= kMaxQuotedLength)
        return "\"" + classlib::ToUtf8(text) + "\"";
    const wchar_t last = text[kMaxQuotedLength - 1];
    const bool highSurrogate = sizeof(wchar_t) == 2 && last >= 0xD800 && last <= 0xDBFF;
    return "\"" + classlib::ToUtf8(text.Left(kMaxQuotedLength - (highSurrogate ? 1 : 0))) +
           "…\" (" + std::to_string(length) + " characters)";
}

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_CHECK_REPORT_H
