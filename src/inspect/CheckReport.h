// SPDX-License-Identifier: MIT
// What a check finds in one file, given or listed: the report model that
// rulelib check renders.
#ifndef QVZJQD2YS_INSPECT_CHECK_REPORT_H
#define QVZJQD2YS_INSPECT_CHECK_REPORT_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "framework/ClassLib.h"
#include "framework/SourcePosition.h"

namespace inspect {

// error: the file does not serve its category (unreadable, unknown
// category), or it is not well-formed XML, so that what the library loads
// may not be what its text says; warning: likely a mistake, the file loads
// all the same; info: what the library does with the file.
enum class Severity { Error, Warning, Info };

enum class FileStatus { Loaded, Skipped, Unreadable, UnknownCategory };

// The layout a file of a known category is read in.
enum class Layout { None, RuleOne, RuleTwo };

// How a column is counted: in characters (code points), in bytes of the
// line's text in UTF-8, or in UTF-16 code units.
enum class ColumnUnit { Character, Byte, Utf16 };

// The column of at counted in unit; 0 when not known.
inline int ColumnOf(const vantor::access::SourcePosition& at, ColumnUnit unit) noexcept {
    switch (unit) {
        case ColumnUnit::Byte:
            return at.byteColumn;
        case ColumnUnit::Utf16:
            return at.utf16Column;
        case ColumnUnit::Character:
            break;
    }
    return at.column;
}

// An entry that keeps keys from an entry a diagnostic concerns
// (unreachable-entry, longer-keys-only).
struct HidingEntry {
    CString key;                        // its stored key
    int position;                       // 1-based, in lookup order
    const char* how;                    // "answers", "ends-search" or "catch-all"
    vantor::access::SourcePosition at;  // of its item element; 0:0 when not known
};

struct Diagnostic {
    Severity severity;
    const char* code;     // stable kebab-case name of the kind (DiagnosticCodes.h)
    int line;             // 1-based line in the file; 0 when it concerns the whole file
    int column;           // 1-based column (characters); 0 when not known
    std::string message;  // UTF-8
    CString key;          // the key concerned, for duplicate-key, duplicate-code and the
                          // diagnostics on an entry's reachability
    int utf16Column = 0;  // the column in UTF-16 code units; 0 when not known
    int byteColumn = 0;   // the column in bytes of the line in UTF-8; 0 when not known
    std::vector<HidingEntry> hiddenBy;  // who keeps keys from that entry
    int position = 0;                   // that entry's 1-based place in lookup order; 0 for others

    // The column counted in unit; 0 when not known.
    int ColumnIn(ColumnUnit unit) const noexcept {
        return ColumnOf({line, column, utf16Column, byteColumn}, unit);
    }
};

// A part of a file where the diagnostics of some codes are silenced: the
// extent of the element a rulelib-ignore comment stands before, or the
// whole file (from the root element on, and what concerns the file as a
// whole).
struct SilencedRange {
    std::vector<std::string> codes;
    vantor::access::SourcePosition from;
    vantor::access::SourcePosition to;  // 0:0: up to the end of the file
    bool wholeFile = false;
};

// A hash of a key's units, for finding keys among many.
inline std::size_t KeyHashOf(const CString& key) noexcept {
    return std::hash<std::wstring_view>()(
        std::wstring_view(key.GetString(), static_cast<std::size_t>(key.GetLength())));
}

// Where the item element that filed a key stands; hash is KeyHashOf(key),
// taken while the key is at hand.
struct Filing {
    CString key;
    vantor::access::SourcePosition at;
    std::size_t hash;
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
    // What the file's rulelib-ignore comments silence (DiagnosticFilter).
    std::vector<SilencedRange> silenced;
    std::size_t ignored = 0;  // diagnostics left out by the filter
    // Every filing in load order (a key filed again: the last one holds),
    // for diagnostics on entries of the index; emptied once they are made.
    std::vector<Filing> filed;

    // A diagnostic at, which carries its column in every unit; {} for one
    // that concerns the whole file.
    Diagnostic& Add(Severity severity, const char* code, const vantor::access::SourcePosition& at,
                    std::string message) {
        // Room grows by half as much again: a file's diagnostics come in
        // batches, and a batch reserved exactly would have the next one
        // move them all.
        if (diagnostics.size() == diagnostics.capacity())
            diagnostics.reserve(diagnostics.size() + diagnostics.size() / 2 + 16);
        diagnostics.push_back({severity,
                               code,
                               at.line,
                               at.column,
                               std::move(message),
                               CString(),
                               at.utf16Column,
                               at.byteColumn,
                               {},
                               0});
        return diagnostics.back();
    }
    // A diagnostic at a place known as a line and a column in characters
    // alone (a parser's report): the checker fills in the column's other
    // units at the end of the file's load, while its document is there.
    Diagnostic& Add(Severity severity, const char* code, int line, int column,
                    std::string message) {
        return Add(severity, code, vantor::access::SourcePosition{line, column, 0, 0},
                   std::move(message));
    }

    // Puts the diagnostics in the order of their places in the file, those
    // about the whole file (line 0) last, keeping the order of those at one
    // place; loadedInfo and orderNotes follow theirs.
    void SortByPosition() {
        // Each place with its index beside it: ties go by the index, so the
        // sort keeps the order at one place without the buffer a stable sort
        // asks for, and compares without reaching into the diagnostics.
        struct Place {
            int line;
            int column;
            std::size_t index;
            bool operator<(const Place& other) const noexcept {
                return std::tie(line, column, index) <
                       std::tie(other.line, other.column, other.index);
            }
        };
        std::vector<Place> places;
        places.reserve(diagnostics.size());
        for (std::size_t i = 0; i < diagnostics.size(); ++i) {
            const Diagnostic& d = diagnostics[i];
            places.push_back({d.line == 0 ? INT_MAX : d.line, d.column, i});
        }
        if (std::is_sorted(places.begin(), places.end()))
            return;
        std::sort(places.begin(), places.end());
        std::vector<std::size_t> movedTo(places.size());
        std::vector<Diagnostic> sorted;
        sorted.reserve(places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            movedTo[places[i].index] = i;
            sorted.push_back(std::move(diagnostics[places[i].index]));
        }
        diagnostics = std::move(sorted);
        if (loadedInfo < movedTo.size())
            loadedInfo = movedTo[loadedInfo];
        for (auto& note : orderNotes)
            note.first = movedTo[note.first];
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
    const bool highSurrogate =
        sizeof(wchar_t) == 2 && classlib::IsHighSurrogate(static_cast<std::uint32_t>(last));
    return "\"" + classlib::ToUtf8(text.Left(kMaxQuotedLength - (highSurrogate ? 1 : 0))) +
           "…\" (" + std::to_string(length) + " characters)";
}

// The name of an attribute in double quotes, for messages: "xm".
inline std::string QuotedName(const char* name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_CHECK_REPORT_H
