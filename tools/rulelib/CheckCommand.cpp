// SPDX-License-Identifier: MIT
// rulelib check: every file given, and every entry of every folder given
// in the order the library lists them, with what the library does with it
// and what looks like a mistake, as the library's own load tells it.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Annotations.h"
#include "Commands.h"
#include "Console.h"
#include "HiddenEntryGroups.h"
#include "JsonWriter.h"
#include "PathArgument.h"
#include "SarifLog.h"
#include "Suggest.h"
#include "inspect/CheckReport.h"
#include "inspect/DiagnosticCodes.h"
#include "inspect/DiagnosticFilter.h"
#include "inspect/RuleFileChecker.h"

using inspect::ColumnUnit;
using inspect::Diagnostic;
using inspect::DiagnosticFilter;
using inspect::FileReport;
using inspect::FileStatus;
using inspect::LayoutName;
using inspect::RuleFileChecker;
using inspect::Severity;
using inspect::SeverityName;
using inspect::StatusName;

namespace rulelib {

namespace {

struct Summary {
    std::map<FileStatus, std::size_t> statuses;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t ignored = 0;
};

Summary Summarize(const std::vector<FileReport>& reports) {
    Summary summary;
    for (const FileReport& report : reports) {
        ++summary.statuses[report.status];
        summary.ignored += report.ignored;
        for (const Diagnostic& d : report.diagnostics) {
            summary.errors += d.severity == Severity::Error ? 1 : 0;
            summary.warnings += d.severity == Severity::Warning ? 1 : 0;
        }
    }
    return summary;
}

std::string RenderJson(const std::vector<FileReport>& reports, const Summary& summary,
                       ColumnUnit unit) {
    JsonWriter json;
    json.BeginObject().Key("files").BeginArray();
    for (const FileReport& report : reports) {
        json.BeginObject();
        json.Key("path").String(report.path);
        json.Key("status").StringUtf8(StatusName(report.status));
        json.Key("managerType").Int(report.managerType);
        json.Key("layout").StringUtf8(LayoutName(report.layout));
        json.Key("entries").Int(static_cast<std::int64_t>(report.entries));
        json.Key("diagnostics").BeginArray();
        for (const Diagnostic& d : report.diagnostics) {
            json.BeginObject();
            json.Key("code").StringUtf8(d.code);
            json.Key("severity").StringUtf8(SeverityName(d.severity));
            json.Key("line").Int(d.line);
            json.Key("column").Int(d.ColumnIn(unit));
            json.Key("message").StringUtf8(d.message);
            if (!d.key.IsEmpty())
                json.Key("key").String(d.key);
            WriteHiddenBy(json, d);
            json.EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("summary").BeginObject();
    json.Key("files").Int(static_cast<std::int64_t>(reports.size()));
    for (const FileStatus status : {FileStatus::Loaded, FileStatus::Skipped, FileStatus::Unreadable,
                                    FileStatus::UnknownCategory}) {
        const auto found = summary.statuses.find(status);
        json.Key(StatusName(status))
            .Int(static_cast<std::int64_t>(found == summary.statuses.end() ? 0 : found->second));
    }
    json.Key("errors").Int(static_cast<std::int64_t>(summary.errors));
    json.Key("warnings").Int(static_cast<std::int64_t>(summary.warnings));
    json.Key("ignored").Int(static_cast<std::int64_t>(summary.ignored));
    json.EndObject().EndObject();
    return json.Text() + "\n";
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE], the form editors and CI
// systems pick up; FILE:LINE: without a known column, FILE: for the whole
// file.
std::string RenderText(const std::vector<FileReport>& reports, const Summary& summary,
                       ColumnUnit unit) {
    std::string out;
    for (const FileReport& report : reports) {
        const std::string file = Printable(Utf8(report.path));
        for (const TextLine& d : TextLines(report)) {
            out += file + ":";
            if (d.at.line > 0) {
                out += std::to_string(d.at.line) + ":";
                if (d.ColumnIn(unit) > 0)
                    out += std::to_string(d.ColumnIn(unit)) + ":";
            }
            out += " " + std::string(SeverityName(d.severity)) + ": " + Printable(d.message) +
                   " [" + d.code + "]\n";
        }
    }
    const auto count = [&summary](FileStatus status) {
        const auto found = summary.statuses.find(status);
        return std::to_string(found == summary.statuses.end() ? 0 : found->second);
    };
    out += Count(reports.size(), "file", "files") + ": " + count(FileStatus::Loaded) + " loaded, " +
           count(FileStatus::Skipped) + " skipped, " + count(FileStatus::Unreadable) +
           " unreadable, " + count(FileStatus::UnknownCategory) + " of unknown category; " +
           Count(summary.errors, "error", "errors") + ", " +
           Count(summary.warnings, "warning", "warnings") +
           (summary.ignored > 0 ? ", " + std::to_string(summary.ignored) + " ignored" : "") + "\n";
    return out;
}

// Checks one path into checker. False, with the reason on standard error,
// for a path that names nothing or a folder that cannot be listed.
bool CheckPath(const std::string& arg, RuleFileChecker& checker) {
    switch (checker.CheckPath(ArgText(arg))) {
        case RuleFileChecker::PathFound::Checked:
            return true;
        case RuleFileChecker::PathFound::NotListed:
            FolderNotListed(arg, "check");
            return false;
        case RuleFileChecker::PathFound::NothingThere:
            break;
    }
    WriteError("cannot check \"" + arg + "\": it does not exist");
    return false;
}

int CheckUsageError(const std::string& message) {
    WriteError(message, "Run \"rulelib --help\" for usage.");
    return kExitUsage;
}

ColumnUnit UnitNamed(const std::string& name) {
    if (name == "byte")
        return ColumnUnit::Byte;
    return name == "utf-16" ? ColumnUnit::Utf16 : ColumnUnit::Character;
}

// "; did you mean …?" with the diagnostic code nearest to code, when one is
// near enough; empty otherwise.
std::string Suggestion(const std::string& code) {
    if (inspect::FindDiagnosticCode(code))
        return {};
    std::vector<std::string> codes;
    for (auto* row = inspect::DiagnosticCodesBegin(); row != inspect::DiagnosticCodesEnd(); ++row)
        codes.emplace_back(row->code);
    const std::string nearest = NearestName(code, codes);
    return nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?";
}

// What the options say together that the parser cannot: the usage error,
// or empty.
std::string Contradiction(const CheckOptions& options) {
    const auto fromStdin = std::count(options.paths.begin(), options.paths.end(), "-");
    if (fromStdin > 1)
        return "check reads standard input once: give \"-\" only once";
    if (options.stdinFilename && fromStdin == 0)
        return "--stdin-filename names the document \"-\" reads, but no \"-\" was given";
    if (options.format == "sarif" && options.columnUnit == "byte")
        return "--column-unit byte cannot be used with --format sarif: SARIF counts columns in "
               "characters or UTF-16 code units";
    return {};
}

// Standard input as one document, checked as a file named name would be
// (as a file the loader takes when there is no name).
FileReport ReadStandardInputDocument(const std::optional<std::string>& name) {
    std::string bytes;
    const bool whole = ReadAllOfStandardInput(bytes, RuleFileChecker::MaxDocumentBytes());
    const CString path = name ? ArgText(*name) : CString();
    return RuleFileChecker::CheckDocument(name ? &path : nullptr,
                                          reinterpret_cast<const unsigned char*>(bytes.data()),
                                          bytes.size(), !whole);
}

}  // namespace

// A path that names nothing fails the whole check, as a mistyped argument
// does: every such path is named on standard error, and standard output
// stays empty, so that a partial report never passes for a complete one.
int RunCheck(const CheckOptions& options) {
    if (const std::string contradiction = Contradiction(options); !contradiction.empty())
        return CheckUsageError(contradiction);
    DiagnosticFilter filter;
    filter.SetQuiet(options.quiet);
    for (const std::string& list : options.ignore) {
        if (const auto refusal = filter.IgnoreCodes(list))
            return CheckUsageError(refusal->message + Suggestion(refusal->code));
    }
    RuleFileChecker checker;
    bool allFound = true;
    for (const std::string& path : options.paths) {
        if (path == "-")
            checker.Reports().push_back(ReadStandardInputDocument(options.stdinFilename));
        else
            allFound = CheckPath(path, checker) && allFound;
    }
    if (!allFound)
        return kExitUsage;
    std::vector<FileReport>& reports = checker.Reports();
    for (FileReport& report : reports)
        filter.Apply(report);
    const Summary summary = Summarize(reports);
    const ColumnUnit unit = UnitNamed(options.columnUnit);
    if (options.format == "json")
        WriteOut(RenderJson(reports, summary, unit));
    else if (options.format == "sarif")
        WriteOut(RenderSarif(reports, unit));
    else if (options.format == "github")
        WriteOut(RenderAnnotations(reports, unit));
    else
        WriteOut(RenderText(reports, summary, unit));
    const bool failed = summary.errors > 0 || (options.strict && summary.warnings > 0);
    return failed ? kExitNotAll : kExitSuccess;
}

}  // namespace rulelib
