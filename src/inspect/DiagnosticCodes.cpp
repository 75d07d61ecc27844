// SPDX-License-Identifier: MIT
#include "inspect/DiagnosticCodes.h"

#include <iterator>

namespace inspect {

namespace {

// One row a code. clang-format off: a row stays one line.
// clang-format off
constexpr DiagnosticCode kCodes[] = {
    {"skipped-extension", Severity::Info, "The name does not end in the rule-file extension: the library does not look at the file."},
    {"skipped-name", Severity::Info, "The name lacks the marker of project-division rules: the library does not load the file."},
    {"not-a-file", Severity::Info, "The folder entry is no regular file; the listing leaves it out."},
    {"rule-file-not-a-file", Severity::Warning, "The entry is named as a rule file but is no regular file: the library never loads it."},
    {"unreadable", Severity::Error, "The file cannot be opened or read: the library lists it with manager type 0 and no rules."},
    {"too-large", Severity::Error, "The file is larger than the most the library reads of a file: it is listed with no rules."},
    {"not-xml", Severity::Error, "The file is not an XML document with a root element: it is listed with no rules."},
    {"xml-error", Severity::Error, "XML forbids what the file holds here; the library reads it all the same, perhaps altered."},
    {"unknown-category", Severity::Error, "xm followed by lx names no category: the file is listed with manager type 0 and no rules."},
    {"loaded", Severity::Info, "The category, the layout and the number of entries the library filed."},
    {"xm-names-layout", Severity::Warning, "xm names the rule-two layout, but only lx decides it: the items are read as rule one."},
    {"unknown-attribute", Severity::Warning, "An attribute the loader does not read where it stands: its value reaches no key and no answer."},
    {"missing-attribute", Severity::Warning, "The element lacks an attribute its category, key or place is made of: the loader reads the empty text."},
    {"multichild-value", Severity::Warning, "A multichild value that is neither a form read as true nor an evident false: it reads as false."},
    {"ignored-element", Severity::Warning, "A child of a rule-two item or of a bill-code element: the loader never reads it."},
    {"ignored-text", Severity::Info, "Text inside the root, an item or a bill-code element: the loader reads only elements and attributes."},
    {"category-not-selected", Severity::Warning, "An earlier file has the same category: a host is given that one, never this file."},
    {"duplicate-key", Severity::Warning, "An item files a key an earlier item filed: the later entry replaces the earlier one."},
    {"duplicate-code", Severity::Warning, "A rule-two code list names the same code twice."},
    {"no-bill-code", Severity::Warning, "A rule-one item has no bill-code element: it is filed under the key ';;'."},
    {"several-bill-codes", Severity::Warning, "A rule-one item has more than one bill-code element: only the last counts."},
    {"no-code", Severity::Warning, "A rule-two code list yields no code: the item is filed nowhere."},
    {"code-separator-lookalike", Severity::Warning, "A rule-two code holds a character lookups read as ',' that does not separate codes."},
    {"trimmed-blanks", Severity::Warning, "A bill code starts or ends with blanks that lookups trim."},
    {"extra-segments", Severity::Warning, "A value holds ';', which gives its key one segment more than a lookup of the usual form."},
    {"ignore-comment", Severity::Warning, "A rulelib-ignore comment names no code, a code check does not know, or an error."},
    {"unreachable-entry", Severity::Warning, "No key can get the entry as its answer: earlier entries answer every key that matches it, or a later catch-all takes its keys."},
    {"longer-keys-only", Severity::Warning, "An earlier entry with more segments ends the search of keys of this entry's own segment count: only longer keys reach it."},
    {"catch-all-lookalike", Severity::Warning, "A rule-two segment reads 'other' only once folded or trimmed: it is no catch-all and is compared as text."},
    {"reachability-incomplete", Severity::Info, "Check stopped comparing entries with wildcard entries at a bound: some hidden entries may go unreported."},
};
// clang-format on

}  // namespace

const DiagnosticCode* DiagnosticCodesBegin() noexcept {
    return std::begin(kCodes);
}

const DiagnosticCode* DiagnosticCodesEnd() noexcept {
    return std::end(kCodes);
}

std::size_t DiagnosticCodeCount() noexcept {
    return std::size(kCodes);
}

std::size_t DiagnosticCodeIndex(std::string_view code) noexcept {
    for (std::size_t i = 0; i < std::size(kCodes); ++i) {
        if (code == kCodes[i].code)
            return i;
    }
    return std::size(kCodes);
}

const DiagnosticCode* FindDiagnosticCode(std::string_view code) noexcept {
    const std::size_t index = DiagnosticCodeIndex(code);
    return index < std::size(kCodes) ? &kCodes[index] : nullptr;
}

}  // namespace inspect
