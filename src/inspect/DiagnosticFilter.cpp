// SPDX-License-Identifier: MIT
#include "inspect/DiagnosticFilter.h"

#include <algorithm>
#include <tuple>

#include "framework/Diagnostics.h"
#include "inspect/DiagnosticCodes.h"

using vantor::access::DocumentDiagnostics;
using vantor::access::MarkedComment;
using vantor::access::SourcePosition;

namespace inspect {

namespace {

// Why code cannot be silenced, or empty when it can.
std::string Unsilenceable(const std::string& code) {
    const DiagnosticCode* row = FindDiagnosticCode(code);
    if (!row)
        return "it is no diagnostic code of check";
    if (row->severity == Severity::Error)
        return "it is the code of an error, and errors are never silenced";
    return {};
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The words of text separated by any of separators, empty ones included
// when keepEmpty.
std::vector<std::string> Split(std::string_view text, std::string_view separators, bool keepEmpty) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::string_view word = text.substr(start, end - start);
        if (keepEmpty || !word.empty())
            words.emplace_back(word);
        if (end == std::string_view::npos)
            return words;
        start = end + 1;
    }
}

bool Before(int line, int column, const SourcePosition& at) {
    return std::tie(line, column) < std::tie(at.line, at.column);
}

bool Within(const Diagnostic& d, const SilencedRange& range) {
    if (range.wholeFile)
        return true;
    if (d.line <= 0 || range.from.line <= 0 || Before(d.line, d.column, range.from))
        return false;
    return range.to.line <= 0 || Before(d.line, d.column, range.to);
}

bool Names(const std::vector<std::string>& codes, const char* code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A warning at the comment for each code it names that cannot be silenced,
// or for naming none; the range of the rest.
void ReadComment(const MarkedComment& comment, FileReport& report) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // "rulelib-ignored" and the like are comments of their own.
    if (!comment.text.empty() && kBlanks.find(comment.text[0]) == std::string_view::npos)
        return;
    SilencedRange range{{}, comment.from, comment.to, comment.root};
    const std::string marker = Quote(DiagnosticFilter::kMarker);
    const std::vector<std::string> codes = Split(comment.text, " \t\r\n,", false);
    for (const std::string& code : codes) {
        const std::string why = Unsilenceable(code);
        if (why.empty())
            range.codes.push_back(code);
        else
            report.Add(Severity::Warning, "ignore-comment", comment.at,
                       marker + " cannot silence " + Quote(code) + ": " + why);
    }
    if (codes.empty()) {
        report.Add(Severity::Warning, "ignore-comment", comment.at,
                   marker + " names no code: the comment silences nothing");
    }
    if (!range.codes.empty() && range.from.line > 0)
        report.silenced.push_back(std::move(range));
}

}  // namespace

std::optional<DiagnosticFilter::Refusal> DiagnosticFilter::IgnoreCodes(std::string_view list) {
    for (const std::string& code : Split(list, ",", true)) {
        const std::string why = Unsilenceable(code);
        if (!why.empty())
            return Refusal{code, "--ignore cannot ignore " + Quote(code) + ": " + why};
        m_codes.push_back(code);
    }
    return std::nullopt;
}

void DiagnosticFilter::ReadComments(const DocumentDiagnostics& document, FileReport& report) {
    for (const MarkedComment& comment : document.MarkedComments(kMarker))
        ReadComment(comment, report);
}

bool DiagnosticFilter::Ignores(const FileReport& report, const Diagnostic& d) const {
    if (d.severity == Severity::Error)
        return false;
    if (Names(m_codes, d.code))
        return true;
    return std::any_of(report.silenced.begin(), report.silenced.end(),
                       [&d](const SilencedRange& range) {
                           return Names(range.codes, d.code) && Within(d, range);
                       });
}

void DiagnosticFilter::Apply(FileReport& report) const {
    std::vector<Diagnostic> kept;
    kept.reserve(report.diagnostics.size());
    for (Diagnostic& d : report.diagnostics) {
        if (Ignores(report, d))
            ++report.ignored;
        else if (!(m_quiet && d.severity == Severity::Info))
            kept.push_back(std::move(d));
    }
    report.diagnostics = std::move(kept);
}

}  // namespace inspect
